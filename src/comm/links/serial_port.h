#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "comm/placement.h"

namespace zt {

// How the RTS line is driven.
enum class RtsControl : std::uint8_t {
    High,    // held high while the port is open (powers devices fed from the lines)
    Toggle,  // raised only while the port transmits (switches an RS485 converter to sending)
};

// One serial port of the machine, opened by its device path. Every call answers a result
// code: 0, kInterfaceInUse when a port cannot be opened, kTransferFailed when an open port
// fails or the port is not open (a read then delivers nothing). The data format is always
// 8 data bits, one stop bit, no flow control.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    // Opens the port for reading and writing, exclusively; absent, held by another program
    // or not permitted: kInterfaceInUse.
    virtual int Open(const std::string& devicePath) = 0;
    // Closes the port when it is open.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Baud rate and parity, with 8 data bits, one stop bit and no flow control.
    virtual int Configure(std::int32_t baudRate, SerialParity parity) = 0;
    // kNoDirectionControl when RTS is to toggle but the port has neither an RS485 mode nor
    // an RTS line; kTransferFailed when a line cannot be switched otherwise.
    virtual int SetControlLines(bool dtr, RtsControl rts) = 0;
    // Writes every byte before it returns.
    virtual int Write(std::span<const std::uint8_t> bytes) = 0;
    // Delivers at most buffer.size() bytes that have already arrived; never waits.
    virtual int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) = 0;
    // Waits until input has arrived or maxMs have passed, whichever comes first.
    virtual int WaitForInput(int maxMs) = 0;
    // Discards what is waiting in both directions.
    virtual int Purge() = 0;
};

// A port as the port dialogs list it.
struct SerialPortInfo {
    std::string devicePath;   // what Open takes
    std::string portName;     // the name the user knows it by
    std::string description;  // what the system says is behind it; may be empty
};

// Lists the machine's serial ports without opening any of them: opening a port raises its
// modem lines, which can reset or power-cycle whatever is attached to it.
class SerialPortLister {
  public:
    virtual ~SerialPortLister() = default;
    // Ports held by another program are listed too. Fills ports in a stable order.
    virtual int ListPorts(std::vector<SerialPortInfo>& ports) = 0;
};

}  // namespace zt
