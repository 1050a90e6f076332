/*
 * Wraps a SerioKeyboardPortDriver so that a QTimer calls its KeepAlive at a fixed interval while a
 * port is open. Open starts the timer only when the wrapped open succeeds, Close stops it before
 * closing the driver, and Control and NeedsAuthorization pass straight through.
 */
#include "comm/links/serio_keepalive.h"

#include "drivers/linux/serio_port_driver.h"

namespace zt {

KeepAliveKeyboardPortDriver::KeepAliveKeyboardPortDriver(
    std::unique_ptr<SerioKeyboardPortDriver> driver, int intervalMs)
    : driver_(std::move(driver)) {
    timer_.setInterval(intervalMs);
    // Every timeout calls KeepAlive, which itself decides from its last word whether a message is
    // due.
    QObject::connect(&timer_, &QTimer::timeout, [this] { driver_->KeepAlive(); });
}

KeepAliveKeyboardPortDriver::~KeepAliveKeyboardPortDriver() {
    timer_.stop();
}

bool KeepAliveKeyboardPortDriver::Open(std::string_view devicePath) {
    const bool opened = driver_->Open(devicePath);
    // The timer costs nothing while no port is held: the driver then has nothing to say.
    if (opened) {
        timer_.start();
    } else {
        // A failed open also stops a timer still running from a port opened before.
        timer_.stop();
    }
    return opened;
}

void KeepAliveKeyboardPortDriver::Close() {
    // Stopped before the driver closes, so no keep-alive goes out on a port being closed.
    timer_.stop();
    driver_->Close();
}

DriverStatus KeepAliveKeyboardPortDriver::Control(std::uint32_t code,
                                                  std::span<const std::uint8_t> input,
                                                  std::span<std::uint8_t> output,
                                                  std::size_t& returned) {
    return driver_->Control(code, input, output, returned);
}

bool KeepAliveKeyboardPortDriver::NeedsAuthorization() const {
    return driver_->NeedsAuthorization();
}

}  // namespace zt
