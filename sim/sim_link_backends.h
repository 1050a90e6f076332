#pragma once

#include "comm/links/link_backends.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_serial_port.h"

namespace zt::sim {

// The link backends of a simulated machine, for running the program's start-up (or the
// simulator) against simulated ports and devices. Nothing is owned.
class SimulatedLinkBackends final : public LinkBackends {
  public:
    SimulatedLinkBackends(SimulatedKeyboardPort& keyboardPort, SimulatedHidDevices& hid,
                          SimulatedSerialPorts& serial)
        : keyboardPort_(keyboardPort), hid_(hid), serial_(serial) {}

    std::unique_ptr<KeyboardPortDriver> CreateKeyboardPortDriver() override {
        return keyboardPort_.CreateDriver();
    }
    std::unique_ptr<HidBackend> CreateHidBackend() override { return hid_.CreateBackend(); }
    std::unique_ptr<SerialPort> CreateSerialPort() override { return serial_.CreatePort(); }
    std::unique_ptr<SerialPortLister> CreateSerialPortLister() override {
        return serial_.CreateLister();
    }

  private:
    SimulatedKeyboardPort& keyboardPort_;
    SimulatedHidDevices& hid_;
    SimulatedSerialPorts& serial_;
};

}  // namespace zt::sim
