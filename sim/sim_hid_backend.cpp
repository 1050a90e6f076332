/*
 * Backs the program's HidBackend with the devices of a SimulatedHidDevices machine, in virtual
 * time. Each backend holds at most one opened SimulatedHidDevice at a time: writes are recorded on
 * it and handed to its ReportEndpoint without the report id byte, and reads take the endpoint's
 * next payload and put a zero id byte in front of it. When a read finds nothing waiting, the
 * backend advances the shared virtual clock, to the endpoint's next report time or to the end of
 * the time-out, and tries once more. Once a device is pulled, every operation on it fails.
 */
#include "sim/sim_hid_backend.h"

#include <algorithm>

#include "base/errorcodes.h"

namespace zt::sim {
namespace {

// Input reports the simulated system holds for a device at most.
constexpr int kMaxQueuedReports = 64;

class SimulatedHidBackend final : public HidBackend {
  public:
    explicit SimulatedHidBackend(SimulatedHidDevices& machine) : machine_(machine) {}
    ~SimulatedHidBackend() override { Close(); }

    int Initialize() override { return machine_.hidMissing ? rc::kNoHidSupport : rc::kOk; }

    int Enumerate(std::vector<HidDeviceInfo>& devices) override {
        devices.clear();
        if (machine_.enumerationFails) {
            return rc::kInterfaceInUse;
        }
        for (const SimulatedHidDevice& device : machine_.Devices()) {
            // A pulled device leaves the listing but stays in the machine's deque, so Find still
            // resolves its path.
            if (!device.PulledAt(Now())) {
                devices.push_back(device.info);
            }
        }
        return rc::kOk;
    }

    int Open(const std::string& path) override {
        // Opening again first releases the previous device, so one backend never leaves two
        // devices marked open.
        Close();
        SimulatedHidDevice* device = machine_.Find(path);
        // A missing path, a device marked inUse and a pulled device all give the same
        // kInterfaceInUse.
        if (device == nullptr || device->inUse || device->PulledAt(Now())) {
            return rc::kInterfaceInUse;
        }
        device_ = device;
        device_->open = true;
        ++device_->opens;
        return rc::kOk;
    }

    void Close() override {
        if (device_ != nullptr) {
            device_->open = false;
            device_ = nullptr;
        }
    }

    int WriteReport(ConstHidReport report, int timeoutMs) override {
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        if (device_->writesNeverComplete) {
            // The failed write costs the caller its whole time-out on the virtual clock, and
            // nothing is recorded or passed to the endpoint.
            machine_.Clock().Advance(timeoutMs);
            return rc::kTransferFailed;
        }
        // The full report, id byte included, goes into writtenReports; subspan<1> then drops the
        // id byte so the endpoint gets exactly kPayloadSize bytes.
        std::array<std::uint8_t, kHidReportSize> copy{};
        std::copy(report.begin(), report.end(), copy.begin());
        device_->writtenReports.push_back(copy);
        if (device_->device != nullptr) {
            device_->device->HostWroteReport(
                std::span<const std::uint8_t, ReportEndpoint::kPayloadSize>(report.subspan<1>()),
                Now());
        }
        return rc::kOk;
    }

    int ReadReport(HidReport report, int timeoutMs, bool& received) override {
        received = false;
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        if (TakeReport(report)) {
            received = true;
            return rc::kOk;
        }
        // A negative time-out counts as zero, so the clock never moves backwards. Example: at 100
        // ms with timeoutMs 50, a report due at 120 makes the clock advance 20 ms to 120; one due
        // at 100 or at 200 makes it advance to 150.
        const std::int64_t deadline = Now() + std::max(timeoutMs, 0);
        std::int64_t until = deadline;
        if (device_->device != nullptr) {
            const std::int64_t next = device_->device->NextReportAt();
            if (next > Now() && next < deadline) {
                until = next;
            }
        }
        machine_.Clock().Advance(until - Now());
        // The device may have been pulled during the wait; otherwise the read returns kOk even
        // when received stays false.
        if (!Usable()) {
            return rc::kTransferFailed;
        }
        received = TakeReport(report);
        return rc::kOk;
    }

    int Purge() override {
        if (device_ == nullptr) {
            return rc::kOk;
        }
        if (device_->PulledAt(Now())) {
            return rc::kTransferFailed;
        }
        std::array<std::uint8_t, kHidReportSize> scratch{};
        // Drains the waiting input reports, at most kMaxQueuedReports of them so an endpoint that
        // keeps reporting cannot hold the loop; writtenReports is untouched.
        for (int i = 0; i < kMaxQueuedReports && TakeReport(scratch); ++i) {
        }
        return rc::kOk;
    }

  private:
    std::int64_t Now() const { return machine_.Clock().NowMs(); }
    bool Usable() const { return device_ != nullptr && !device_->PulledAt(Now()); }

    // Takes only a report already due at the current virtual time; callers must have checked that
    // device_ is not null.
    bool TakeReport(HidReport report) {
        if (device_->device == nullptr) {
            return false;
        }
        std::array<std::uint8_t, ReportEndpoint::kPayloadSize> payload{};
        if (!device_->device->DeviceSentReport(payload, Now())) {
            return false;
        }
        report[0] = 0;
        std::copy(payload.begin(), payload.end(), report.begin() + 1);
        return true;
    }

    SimulatedHidDevices& machine_;
    SimulatedHidDevice* device_ = nullptr;
};

}  // namespace

SimulatedHidDevice& SimulatedHidDevices::AddDevice(std::uint16_t productId,
                                                   const std::string& manufacturer,
                                                   ReportEndpoint* device) {
    HidDeviceInfo info;
    // Paths number devices by their position, so the first added is "/dev/hidraw0"; the other
    // AddDevice can reuse such a path, and Find then returns the first match.
    info.path = "/dev/hidraw" + std::to_string(devices_.size());
    info.vendorId = 0;
    info.productId = productId;
    info.usage = 1;
    info.inputReportLength = kHidReportSize;
    info.outputReportLength = kHidReportSize;
    info.manufacturer = manufacturer;
    return AddDevice(info, device);
}

SimulatedHidDevice& SimulatedHidDevices::AddDevice(const HidDeviceInfo& info,
                                                   ReportEndpoint* device) {
    // A deque keeps earlier devices at their addresses when one is added, so returned references
    // and the pointers open backends hold stay valid.
    SimulatedHidDevice& added = devices_.emplace_back();
    added.info = info;
    added.device = device;
    return added;
}

SimulatedHidDevice* SimulatedHidDevices::Find(const std::string& path) {
    for (SimulatedHidDevice& device : devices_) {
        if (device.info.path == path) {
            return &device;
        }
    }
    return nullptr;
}

std::unique_ptr<HidBackend> SimulatedHidDevices::CreateBackend() {
    return std::make_unique<SimulatedHidBackend>(*this);
}

}  // namespace zt::sim
