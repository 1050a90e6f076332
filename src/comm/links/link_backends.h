#pragma once

#include <memory>

namespace zt {

class HidBackend;
class KeyboardPortDriver;
class SerialPort;
class SerialPortLister;

// Creates what the link layers talk to: the system's ports and devices in the program, and
// simulated ones in tests and in the simulator.
class LinkBackends {
  public:
    virtual ~LinkBackends() = default;
    virtual std::unique_ptr<KeyboardPortDriver> CreateKeyboardPortDriver() = 0;
    virtual std::unique_ptr<HidBackend> CreateHidBackend() = 0;
    virtual std::unique_ptr<SerialPort> CreateSerialPort() = 0;
    virtual std::unique_ptr<SerialPortLister> CreateSerialPortLister() = 0;
};

}  // namespace zt
