#include "comm/links/system_backends.h"

#include "comm/links/hidapi_backend.h"
#include "comm/links/qt_serial_port.h"

namespace zt {

std::unique_ptr<KeyboardPortDriver> SystemLinkBackends::CreateKeyboardPortDriver() {
    return std::make_unique<AbsentKeyboardPortDriver>();
}

std::unique_ptr<HidBackend> SystemLinkBackends::CreateHidBackend() {
    return std::make_unique<HidapiBackend>();
}

std::unique_ptr<SerialPort> SystemLinkBackends::CreateSerialPort() {
    return std::make_unique<QtSerialPort>();
}

std::unique_ptr<SerialPortLister> SystemLinkBackends::CreateSerialPortLister() {
    return std::make_unique<QtSerialPortLister>(extraSerialPorts_);
}

}  // namespace zt
