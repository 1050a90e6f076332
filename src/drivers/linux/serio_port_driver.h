#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "drivers/kbd_port_driver.h"
#include "drivers/kernel/kernel_services.h"
#include "drivers/kernel/virtual_keyboard_device.h"
#include "drivers/kov9x/kov9x.h"
#include "drivers/linux/kbdport_protocol.h"
#include "drivers/linux/raw_port.h"

namespace zt {

class Clock;

// The keyboard-port driver on Linux. The drivers' own logic (the byte ring, the packet and
// the control codes, as the Windows 9x driver has them, since the raw port delivers bytes
// as its keyboard filter saw them) runs in the program; beneath it the privileged helper
// binds the i8042 keyboard port to the kernel's raw serio driver when capture starts and
// gives the keyboard back to the system when it ends:
//  - capture on (mode 1 or 2) takes the port from the helper; the kernel's small queue is
//    drained into the ring at every request, and by a reader thread when one runs;
//  - the keyboard's acknowledgement of each byte written is dropped, as the NT port driver
//    drops it, so that the link sees only what the device answers;
//  - capture off lingers a moment before the port goes back, so that one device operation
//    (a search, then an upload) costs one rebind; keys pressed meanwhile are lost;
//  - while the port is held the program says it is alive every few seconds (at requests, and
//    on its own timer through KeepAlive); a program that hangs loses the port when the
//    helper's lease lapses;
//  - a port taken back meanwhile fails every request until capture is set again.
class SerioKeyboardPortDriver final : public KeyboardPortDriver {
  public:
    struct Settings {
        int lingerMs = 1000;
        int keepAliveMs = kbdport::kKeepAliveMs;
        // An acknowledgement owed for a byte written is expected within this time.
        int acknowledgementWindowMs = 250;
        bool dropAcknowledgements = true;
        // A thread that drains the kernel's queue while the program is busy elsewhere, and
        // gives the port back when the linger ends while the program is idle.
        bool readerThread = false;
    };

    static constexpr std::uint8_t kAcknowledge = 0xFA;

    SerioKeyboardPortDriver(Clock& clock, std::unique_ptr<kbdport::PortHelper> helper,
                            Settings settings);
    ~SerioKeyboardPortDriver() override;

    // Either driver's path: the helper must be installed and the machine must have the port.
    bool Open(std::string_view devicePath) override;
    void Close() override;
    DriverStatus Control(std::uint32_t code, std::span<const std::uint8_t> input,
                         std::span<std::uint8_t> output, std::size_t& returned) override;
    bool NeedsAuthorization() const override;

    // Drains the kernel's queue and gives the port back once the linger has passed; every
    // request does this first, and the reader thread does it in between.
    void Service();
    bool Holding();
    // While the port is held, tells the helper that the program is still there once the last
    // word is keepAliveMs old (every request does this too). The program's own timer calls
    // it on the thread of the user interface, so that a port is kept through a long pause
    // between requests, and a program that hangs stops saying it and loses the port.
    void KeepAlive();

  private:
    // The core writes through the held port; the kernel waits for the controller itself.
    class RawPortController final : public kernel::KeyboardControllerPorts {
      public:
        explicit RawPortController(SerioKeyboardPortDriver& owner) : owner_(owner) {}
        std::uint8_t ReadStatus() override { return 0; }
        bool WriteData(std::uint8_t byte) override;

      private:
        SerioKeyboardPortDriver& owner_;
    };

    DriverStatus SetMode(std::unique_lock<std::mutex>& lock, std::span<const std::uint8_t> input);
    DriverStatus CoreControl(std::uint32_t code, std::span<const std::uint8_t> input,
                             std::span<std::uint8_t> output, std::size_t& returned);
    bool AcquireLocked(std::unique_lock<std::mutex>& lock);
    void ReleaseLocked();
    void KeepAliveLocked();
    void ServiceLocked();
    void DrainLocked();
    // The port was taken back: everything but a new capture fails from here on.
    void RevokedLocked();
    bool IsOwedAcknowledgement(std::uint8_t byte);
    void ReaderLoop();
    void StopReader();

    Clock& clock_;
    std::unique_ptr<kbdport::PortHelper> helper_;
    const Settings settings_;
    RawPortController controller_{*this};
    kernel::VirtualKeyboardDevice keyboardPath_;
    kov9x::Kov9xDriver core_;

    std::mutex mutex_;
    std::condition_variable portChanged_;
    bool open_ = false;
    bool acquiring_ = false;
    bool revoked_ = false;
    std::shared_ptr<kbdport::RawPort> port_;
    std::optional<std::int64_t> releaseAt_;
    std::int64_t lastKeepAlive_ = 0;
    std::deque<std::int64_t> owedAcknowledgements_;

    std::thread reader_;
    std::atomic<bool> stopReader_{false};
};

}  // namespace zt
