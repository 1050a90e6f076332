#pragma once

#include <string>
#include <utility>
#include <vector>

#include "comm/links/kbd_port_driver.h"
#include "comm/links/link_backends.h"

namespace zt {

// The keyboard-port driver on a system that has none: it cannot be opened, so the PS/2
// link is never ready and says so (1002, then 1003) when PS/2 is used.
class AbsentKeyboardPortDriver final : public KeyboardPortDriver {
  public:
    bool Open(std::string_view /*devicePath*/) override { return false; }
    void Close() override {}
    DriverStatus Control(std::uint32_t /*code*/, std::span<const std::uint8_t> /*input*/,
                         std::span<std::uint8_t> /*output*/, std::size_t& returned) override {
        returned = 0;
        return DriverStatus::Failed;
    }
};

// This machine's ports and devices: Qt SerialPort, hidapi, and no keyboard-port driver.
class SystemLinkBackends final : public LinkBackends {
  public:
    // extraSerialPorts: device paths that the serial port lists offer besides the ports the
    // system's device database knows.
    explicit SystemLinkBackends(std::vector<std::string> extraSerialPorts = {})
        : extraSerialPorts_(std::move(extraSerialPorts)) {}

    std::unique_ptr<KeyboardPortDriver> CreateKeyboardPortDriver() override;
    std::unique_ptr<HidBackend> CreateHidBackend() override;
    std::unique_ptr<SerialPort> CreateSerialPort() override;
    std::unique_ptr<SerialPortLister> CreateSerialPortLister() override;

  private:
    std::vector<std::string> extraSerialPorts_;
};

}  // namespace zt
