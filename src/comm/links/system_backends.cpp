/*
 * Builds this machine's link backends: the keyboard-port driver stack, hidapi, and Qt SerialPort
 * with its lister. Each Create call returns a new object owned by the caller, built from the
 * clock, pump and extra port paths given to the constructor.
 */
#include "comm/links/system_backends.h"

#include "base/clock.h"
#include "comm/links/hidapi_backend.h"
#include "comm/links/qt_serial_port.h"
#include "comm/links/serio_keepalive.h"
#include "drivers/linux/pkexec_port_helper.h"
#include "drivers/linux/serio_port_driver.h"

namespace zt {

std::unique_ptr<KeyboardPortDriver> SystemLinkBackends::CreateKeyboardPortDriver() {
    // The helper's callback runs pump_.ProcessEvents, so the user interface keeps drawing while
    // the helper waits, for example for the password.
    auto helper = std::make_unique<kbdport::PkexecPortHelper>(kbdport::PkexecPortHelper::Setup{},
                                                              [this] { pump_.ProcessEvents(); });
    SerioKeyboardPortDriver::Settings settings;
    // Only the reader thread is changed; settings.keepAliveMs stays at its default and becomes the
    // wrapper's timer interval, so the timer looks as often as the driver's own keep-alive
    // interval.
    settings.readerThread = true;
    return std::make_unique<KeepAliveKeyboardPortDriver>(
        std::make_unique<SerioKeyboardPortDriver>(clock_, std::move(helper), settings),
        settings.keepAliveMs);
}

std::unique_ptr<HidBackend> SystemLinkBackends::CreateHidBackend() {
    return std::make_unique<HidapiBackend>();
}

std::unique_ptr<SerialPort> SystemLinkBackends::CreateSerialPort() {
    return std::make_unique<QtSerialPort>();
}

std::unique_ptr<SerialPortLister> SystemLinkBackends::CreateSerialPortLister() {
    // Each lister gets its own copy of the extra paths.
    return std::make_unique<QtSerialPortLister>(extraSerialPorts_);
}

}  // namespace zt
