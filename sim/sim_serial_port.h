#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/virtual_clock.h"
#include "comm/links/serial_port.h"
#include "sim/sim_endpoint.h"

namespace zt::sim {

// One serial port of the simulated machine and what is plugged into it: the cable-level
// fault switches, and a record of what the program did with the port.
struct SimulatedSerialLine {
    std::string devicePath;
    std::string portName;
    std::string description;
    ByteEndpoint* device = nullptr;  // not owned; none: nothing is plugged in

    // Fault switches.
    bool inUse = false;          // held by another program: Open fails
    std::int64_t pulledAt = -1;  // from this moment every operation fails
    // The line settings the device speaks; at any other setting nothing gets through in
    // either direction. 0 / nullopt: the device follows whatever the port uses.
    std::int32_t deviceBaudRate = 0;
    std::optional<SerialParity> deviceParity;
    // A device fed from the lines runs once DTR and RTS have been high this long; -1: the
    // device has its own supply.
    int powerUpMs = -1;
    // The port has no modem lines (and no RS485 mode), like a pseudo-terminal.
    bool noModemLines = false;

    // What the program did.
    bool open = false;
    int opens = 0;
    int closes = 0;
    int purges = 0;
    std::int32_t baudRate = 0;
    SerialParity parity = SerialParity::None;
    bool dtr = false;
    RtsControl rts = RtsControl::High;
    std::vector<std::uint8_t> written;  // every byte the program wrote, in order

    bool PulledAt(std::int64_t now) const { return pulledAt >= 0 && now >= pulledAt; }
};

// The simulated machine's serial ports, in virtual time. Ports and listers created here
// see the lines added here; waiting for input jumps the clock to the moment the device's
// next byte is due (or to the end of the wait).
class SimulatedSerialPorts {
  public:
    // The most the simulated system buffers for a port; more is lost, as on a real port.
    static constexpr std::size_t kInputBufferSize = 4096;

    explicit SimulatedSerialPorts(VirtualClock& clock) : clock_(clock) {}
    SimulatedSerialPorts(const SimulatedSerialPorts&) = delete;
    SimulatedSerialPorts& operator=(const SimulatedSerialPorts&) = delete;

    // A port named portName at "/dev/<portName>", listed in the order added.
    SimulatedSerialLine& AddPort(const std::string& portName, ByteEndpoint* device);
    SimulatedSerialLine* Find(const std::string& devicePath);

    // The port listing fails as a whole.
    bool listingFails = false;

    std::unique_ptr<SerialPort> CreatePort();
    std::unique_ptr<SerialPortLister> CreateLister();

    VirtualClock& Clock() { return clock_; }
    const std::deque<SimulatedSerialLine>& Lines() const { return lines_; }

  private:
    VirtualClock& clock_;
    std::deque<SimulatedSerialLine> lines_;  // a deque keeps the lines' addresses
};

}  // namespace zt::sim
