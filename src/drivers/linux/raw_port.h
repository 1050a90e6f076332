#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// The program's side of the Linux keyboard port: the raw serio device it was handed, and the
// privileged helper that binds the port and hands it over.
namespace zt::kbdport {

// The i8042 keyboard port under the kernel's raw serio driver. The kernel keeps the bytes
// the keyboard sends in a small queue (dropping the newest when it is full) and writes each
// byte through the controller, waiting a while for it to be ready.
class RawPort {
  public:
    enum class Io {
        Ok,
        Empty,     // nothing queued
        NotReady,  // the controller did not take the byte
        Gone,      // the port was taken back: the device is dead
    };

    virtual ~RawPort() = default;
    // Moves up to out.size() queued bytes out; never waits.
    virtual Io Read(std::span<std::uint8_t> out, std::size_t& count) = 0;
    virtual Io Write(std::uint8_t byte) = 0;
    // Waits up to timeoutMs for queued bytes; false when this port cannot wait (the caller
    // then reads at its own pace).
    virtual bool WaitReadable(int /*timeoutMs*/) { return false; }
};

// The privileged helper, as the program drives it.
class PortHelper {
  public:
    virtual ~PortHelper() = default;
    // The helper is installed and the machine has an i8042 keyboard port.
    virtual bool Available() = 0;
    // Taking the port now would ask the user for a password (the helper is not running).
    virtual bool NeedsAuthorization() const = 0;
    // Binds the port to the raw driver and hands it over; nothing on refusal or failure.
    virtual std::unique_ptr<RawPort> Acquire() = 0;
    // Keeps the port bound for another lease; false when the helper is gone.
    virtual bool KeepAlive() = 0;
    // Gives the keyboard back to the system.
    virtual void Release() = 0;
};

}  // namespace zt::kbdport
