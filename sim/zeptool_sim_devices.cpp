#include "sim/zeptool_sim_devices.h"

#include <cstdio>

#include "sim/frame_wire.h"
#include "sim/vant2_device.h"

namespace zt::sim {
namespace {

std::unique_ptr<FrameDevice> CreateVant2(const SimToolOptions& options) {
    FrameIdentity identity;
    identity.deviceCode = options.deviceCode;
    identity.memoryUnits =
        static_cast<std::uint16_t>(options.memoryBytes / FrameIdentity::kMemoryUnit);
    auto device = std::make_unique<Vant2Device>(identity);
    // A device that serves for hours keeps no record of what it was asked.
    device->recordRequests = false;
    device->faults = options.deviceFaults;
    return device;
}

std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

}  // namespace

const std::vector<SimulatedDeviceKind>& SimulatedDeviceKinds() {
    static const std::vector<SimulatedDeviceKind> kKinds{
        {"vant2", "VANT-II keyboard: identify, programming mode, memory, settings block",
         wire::kFramePrefix, CreateVant2},
    };
    return kKinds;
}

const SimulatedDeviceKind* FindSimulatedDeviceKind(std::string_view name) {
    for (const SimulatedDeviceKind& kind : SimulatedDeviceKinds()) {
        if (kind.name == name) {
            return &kind;
        }
    }
    return nullptr;
}

ReportingFrameDevice::ReportingFrameDevice(std::unique_ptr<FrameDevice> device,
                                           std::function<void(const std::string&)> report)
    : device_(std::move(device)), report_(std::move(report)) {}

std::optional<FrameAnswer> ReportingFrameDevice::Handle(std::uint8_t command,
                                                        std::span<const std::uint8_t> data) {
    std::optional<FrameAnswer> answer = device_->Handle(command, data);
    std::string line =
        "command " + Hex(command) + " with " + std::to_string(data.size()) + " data bytes: ";
    line += answer ? "status " + Hex(answer->status) + ", " + std::to_string(answer->data.size()) +
                         " data bytes"
                   : "no answer";
    report_(line);
    return answer;
}

}  // namespace zt::sim
