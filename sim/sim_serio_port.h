#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/virtual_clock.h"
#include "drivers/linux/raw_port.h"
#include "sim/sim_endpoint.h"

namespace zt::sim {

// The i8042 keyboard port of a simulated Linux machine under the kernel's raw serio driver,
// with the privileged helper that binds it, in virtual time. While the port is bound the
// device's bytes wait in the kernel's queue (63 at most, newer ones dropped) until the
// program reads them; while it is not, they reach the system. A written byte waits for a
// busy controller up to half a second and then fails; a port taken back fails every read
// and write of the device that was handed over.
class SimulatedSerioPort {
  public:
    static constexpr std::size_t kQueueCapacity = 63;
    static constexpr int kWriteWaitMs = 500;

    SimulatedSerioPort(VirtualClock& clock, ByteEndpoint* device)
        : clock_(clock), device_(device) {}
    SimulatedSerioPort(const SimulatedSerioPort&) = delete;
    SimulatedSerioPort& operator=(const SimulatedSerioPort&) = delete;

    // Fault switches.
    bool helperInstalled = true;
    bool portPresent = true;                // false: the machine has no i8042 keyboard port
    bool refuseAcquire = false;             // the helper refuses (or the user cancels)
    std::int64_t controllerBusyUntil = -1;  // the controller takes no byte until then
    std::int64_t revokeAt = -1;             // the port is taken back at this moment

    // What happened.
    int binds = 0;
    int releases = 0;
    int keepAlives = 0;
    bool helperStarted = false;  // the password was asked for
    std::size_t droppedByQueue = 0;
    std::vector<std::uint8_t> written;        // bytes the controller took
    std::vector<std::uint8_t> reachedSystem;  // device bytes while the port was not bound
    bool Bound() const { return bound_; }

    std::unique_ptr<kbdport::PortHelper> CreateHelper();

    // Moves what the device has sent by now into the queue or to the system; a revocation
    // that is due happens first. Every use of the port does this; a test calls it to see
    // what the system got meanwhile.
    void Collect();

  private:
    class Port;
    class Helper;

    void Unbind();
    kbdport::RawPort::Io Read(int generation, std::span<std::uint8_t> out, std::size_t& count);
    kbdport::RawPort::Io Write(int generation, std::uint8_t byte);

    VirtualClock& clock_;
    ByteEndpoint* device_;
    bool bound_ = false;
    int generation_ = 0;  // the device handed over; a new one with every bind and unbind
    std::deque<std::uint8_t> queue_;
};

}  // namespace zt::sim
