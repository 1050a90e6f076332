/*
 * Simulates the HID interfaces that the program opens to read input reports itself. A device sends
 * reports into a bounded queue on its SimulatedHidInterface, and each opened handle reads that
 * queue directly. Every handle remembers the interface's pull count from when it was opened, so
 * after a Pull it stays dead even once the interface is plugged in again. openHandles rises in the
 * handle's constructor and falls in its destructor, counting the handles that exist.
 */
#include "sim/sim_hid_input.h"

#include <algorithm>

#include "base/errorcodes.h"

namespace zt::sim {
namespace {

class SimulatedHidInputDevice final : public HidInputDevice {
  public:
    explicit SimulatedHidInputDevice(SimulatedHidInterface& device)
        : device_(device), plugging_(device.Plugging()) {
        ++device_.openHandles;
    }
    ~SimulatedHidInputDevice() override { --device_.openHandles; }
    SimulatedHidInputDevice(const SimulatedHidInputDevice&) = delete;
    SimulatedHidInputDevice& operator=(const SimulatedHidInputDevice&) = delete;

    std::optional<std::vector<std::uint8_t>> ReportDescriptor() override {
        return Alive() ? device_.descriptor : std::nullopt;
    }

    int ReadReport(std::span<std::uint8_t> buffer, std::size_t& received) override {
        received = 0;
        if (!Alive()) {
            return rc::kTransferFailed;
        }
        // No report waiting is not an error: kOk with received 0.
        if (device_.reports.empty()) {
            return rc::kOk;
        }
        // A read takes one whole report; when the buffer is shorter the rest is discarded, not
        // kept. Example: a 12-byte report read into an 8-byte buffer gives received 8 and loses
        // the other 4 bytes.
        const std::vector<std::uint8_t> report = std::move(device_.reports.front());
        device_.reports.pop_front();
        received = std::min(report.size(), buffer.size());
        std::copy_n(report.begin(), received, buffer.begin());
        return rc::kOk;
    }

  private:
    bool Alive() const { return device_.Present() && device_.Plugging() == plugging_; }

    SimulatedHidInterface& device_;
    const int plugging_;
};

}  // namespace

void SimulatedHidInterface::Send(std::vector<std::uint8_t> report) {
    // An interface that is not plugged in sends nothing.
    if (!present) {
        return;
    }
    reports.push_back(std::move(report));
    // Beyond kMaxQueuedReports unread reports the oldest is dropped, so the queue keeps the newest
    // 64.
    if (reports.size() > kMaxQueuedReports) {
        reports.pop_front();
    }
}

void SimulatedHidInterface::Pull() {
    present = false;
    ++plugging;
    reports.clear();
}

SimulatedHidInterface& SimulatedHidInputDevices::Add(
    std::uint16_t vendorId, std::uint16_t productId,
    std::optional<std::vector<std::uint8_t>> descriptor) {
    SimulatedHidInterface& device = interfaces_.emplace_back();
    // size() - 1 is the index of the interface just added, so the first one gets "/dev/hidraw0".
    device.info.path = "/dev/hidraw" + std::to_string(interfaces_.size() - 1);
    device.info.vendorId = vendorId;
    device.info.productId = productId;
    device.descriptor = std::move(descriptor);
    return device;
}

SimulatedHidInterface* SimulatedHidInputDevices::Find(const std::string& path) {
    for (SimulatedHidInterface& device : interfaces_) {
        if (device.info.path == path) {
            return &device;
        }
    }
    return nullptr;
}

int SimulatedHidInputDevices::Initialize() {
    return hidMissing ? rc::kNoHidSupport : rc::kOk;
}

int SimulatedHidInputDevices::Enumerate(std::vector<HidInterfaceInfo>& interfaces) {
    interfaces.clear();
    if (enumerationFails) {
        return rc::kInterfaceInUse;
    }
    for (SimulatedHidInterface& device : interfaces_) {
        if (device.Present()) {
            interfaces.push_back(device.info);
        }
    }
    return rc::kOk;
}

std::unique_ptr<HidInputDevice> SimulatedHidInputDevices::Open(const std::string& path) {
    SimulatedHidInterface* device = Find(path);
    // A missing, unplugged or in-use interface gives nullptr; several handles may be open on one
    // interface at once, all taking from the same queue.
    if (device == nullptr || !device->Present() || device->inUse) {
        return nullptr;
    }
    ++device->opens;
    return std::make_unique<SimulatedHidInputDevice>(*device);
}

}  // namespace zt::sim
