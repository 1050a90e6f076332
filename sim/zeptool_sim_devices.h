#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sim/frame_device.h"
#include "sim/sim_endpoint.h"
#include "sim/zept_device.h"
#include "sim/zeptool_sim_options.h"

namespace zt::sim {

// A simulated device on the wire that carries it over a serial line, as zeptool-sim serves
// it: the device and its wire, owned together.
class ServedDevice {
  public:
    virtual ~ServedDevice() = default;
    virtual ByteEndpoint& Endpoint() = 0;

    // Called when the device starts speaking at another line speed (a first-generation
    // keyboard told so by the program).
    std::function<void(std::int32_t baudRate)> onBaudRate;
};

// Hears of every request the device receives (and, for frame devices, its answer).
using DeviceReport = std::function<void(const std::string& line)>;

// A device that zeptool-sim can serve on a serial line. Another device model joins the tool
// by adding its row to SimulatedDeviceKinds().
struct SimulatedDeviceKind {
    std::string name;
    std::string description;
    // The device as the options describe it, with their faults and answer delay, on its wire;
    // report is none unless the options ask for reports.
    std::function<std::unique_ptr<ServedDevice>(const SimToolOptions&, const DeviceReport& report)>
        create;
};

const std::vector<SimulatedDeviceKind>& SimulatedDeviceKinds();
// The modular keyboard of the model with the modules, memory and faults the options give,
// apart from its wire.
std::unique_ptr<ZeptDevice> CreateZeptDevice(const SimToolOptions& options, ZeptModel model);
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
