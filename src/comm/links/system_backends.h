#pragma once

#include <string>
#include <utility>
#include <vector>

#include "comm/links/link_backends.h"

namespace zt {

class Clock;
class Pump;

// This machine's ports and devices: Qt SerialPort, hidapi, and the PS/2 keyboard port through
// the kernel's raw serio driver and the privileged helper that binds it.
class SystemLinkBackends final : public LinkBackends {
  public:
    // pump: lets the user interface breathe while the helper asks for the password.
    // extraSerialPorts: device paths that the serial port lists offer besides the ports the
    // system's device database knows.
    SystemLinkBackends(Clock& clock, Pump& pump, std::vector<std::string> extraSerialPorts = {})
        : clock_(clock), pump_(pump), extraSerialPorts_(std::move(extraSerialPorts)) {}

    std::unique_ptr<KeyboardPortDriver> CreateKeyboardPortDriver() override;
    std::unique_ptr<HidBackend> CreateHidBackend() override;
    std::unique_ptr<SerialPort> CreateSerialPort() override;
    std::unique_ptr<SerialPortLister> CreateSerialPortLister() override;

  private:
    Clock& clock_;
    Pump& pump_;
    std::vector<std::string> extraSerialPorts_;
};

}  // namespace zt
