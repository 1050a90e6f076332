#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "comm/delayed_close.h"
#include "comm/links/serial_port.h"

namespace zt {

class Clock;

// The port of a serial link. A released port stays open for kCloseDelayMs, so that the
// many Open/Close pairs of a search or an upload on one port do not reopen it (and do not
// cut the power of a device fed from its lines); taking the same port again within that
// time keeps it.
class SerialLinkPort {
  public:
    static constexpr int kCloseDelayMs = 200;
    // The most one read delivers.
    static constexpr std::size_t kMaxReadChunk = 128;

    SerialLinkPort(Clock& clock, std::unique_ptr<SerialPort> port);
    ~SerialLinkPort();
    SerialLinkPort(const SerialLinkPort&) = delete;
    SerialLinkPort& operator=(const SerialLinkPort&) = delete;

    // Takes the port at devicePath: keeps it when it is the one still open, otherwise
    // closes whatever is open and opens it (fresh is then true). kInterfaceInUse when it
    // cannot be opened.
    int Acquire(const std::string& devicePath, bool& fresh);
    // Starts the delayed close.
    void Release();
    // Closes the port when its delay has passed.
    void CloseIfDue();

    SerialPort& Port() { return *port_; }
    // As the port's own (kTransferFailed when no port is open).
    int Write(std::span<const std::uint8_t> bytes);
    // At most kMaxReadChunk bytes per call.
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered);
    int WaitForInput(int maxMs);
    int Purge();

  private:
    void CloseNow();

    std::unique_ptr<SerialPort> port_;
    std::string openPath_;
    DelayedClose closer_;
};

}  // namespace zt
