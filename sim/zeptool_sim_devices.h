#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/frame_device.h"
#include "sim/zeptool_sim_options.h"

namespace zt::sim {

// A frame device that zeptool-sim can serve on a serial line. Another device model joins
// the tool by adding its row to SimulatedDeviceKinds().
struct SimulatedDeviceKind {
    std::string name;
    std::string description;
    // The first byte of its frames on a serial line (wire::kFramePrefix for keyboards and
    // readers, wire::kDisplayPrefix for customer displays).
    std::uint8_t framePrefix;
    // The device as the options describe it, with their faults.
    std::function<std::unique_ptr<FrameDevice>(const SimToolOptions&)> create;
};

const std::vector<SimulatedDeviceKind>& SimulatedDeviceKinds();
// nullptr when no device has this name.
const SimulatedDeviceKind* FindSimulatedDeviceKind(std::string_view name);

// A frame device that reports every request and answer through report, then passes it on.
class ReportingFrameDevice final : public FrameDevice {
  public:
    ReportingFrameDevice(std::unique_ptr<FrameDevice> device,
                         std::function<void(const std::string&)> report);

    std::optional<FrameAnswer> Handle(std::uint8_t command,
                                      std::span<const std::uint8_t> data) override;
    std::uint8_t BusAddress() const override { return device_->BusAddress(); }

  private:
    std::unique_ptr<FrameDevice> device_;
    std::function<void(const std::string&)> report_;
};

}  // namespace zt::sim
