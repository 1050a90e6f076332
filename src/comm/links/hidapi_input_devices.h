#pragma once

#include "comm/links/hid_input_devices.h"

namespace zt {

// The machine's HID interfaces through hidapi on hidraw; report descriptors are read from
// the hidraw node's entry in sysfs.
class HidapiInputDevices final : public HidInputDevices {
  public:
    int Initialize() override;
    int Enumerate(std::vector<HidInterfaceInfo>& interfaces) override;
    std::unique_ptr<HidInputDevice> Open(const std::string& path) override;
};

}  // namespace zt
