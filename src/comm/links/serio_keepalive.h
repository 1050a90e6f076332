#pragma once

#include <QTimer>
#include <memory>

#include "drivers/kbd_port_driver.h"

namespace zt {

class SerioKeyboardPortDriver;

// The Linux keyboard-port driver as the program runs it: besides the requests of the link,
// a timer of its own on the thread of the user interface keeps the port the helper handed
// over while it is held, however long the pause between two requests (a test window that
// waits for the user, a capture that reads nothing). A program whose user interface hangs
// no longer keeps it: the helper's lease lapses and the keyboard goes back to the system.
class KeepAliveKeyboardPortDriver final : public KeyboardPortDriver {
  public:
    // intervalMs: how often the timer looks; the driver says the program is alive when its
    // last word is as old as its own keep-alive interval.
    KeepAliveKeyboardPortDriver(std::unique_ptr<SerioKeyboardPortDriver> driver, int intervalMs);
    ~KeepAliveKeyboardPortDriver() override;

    bool Open(std::string_view devicePath) override;
    void Close() override;
    DriverStatus Control(std::uint32_t code, std::span<const std::uint8_t> input,
                         std::span<std::uint8_t> output, std::size_t& returned) override;
    bool NeedsAuthorization() const override;

  private:
    std::unique_ptr<SerioKeyboardPortDriver> driver_;
    QTimer timer_;
};

}  // namespace zt
