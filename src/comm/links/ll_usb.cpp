/*
 * Carries bytes to and from the maker's USB HID devices in fixed-size reports. Initialize asks the
 * HID backend for support once, and ready_ gates every later call; open_ tracks whether a device
 * is open. Write cuts the bytes into reports with a leading report id 0, and Read takes one input
 * report at a time, keeping in pending_ the payload bytes the caller's buffer had no room for.
 * Close and Purge drop those kept bytes, so leftovers never carry over to another device or
 * exchange.
 */
#include "comm/links/ll_usb.h"

#include <algorithm>
#include <string>

#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/placement.h"

namespace zt {
namespace {

constexpr std::uint16_t kVendorId = 0x0000;
// Only these product ids are accepted, alongside the vendor id, usage and report sizes in Accepts.
constexpr std::array<std::uint16_t, 6> kProductIds{0x0121, 0x0122, 0x0130, 0x0131, 0x0132, 0x0135};
constexpr std::uint16_t kTopLevelUsage = 1;

}  // namespace

TUSB_LinkLayer::TUSB_LinkLayer(const LinkServices& services, std::unique_ptr<HidBackend> backend)
    : TAbstractLinkLayer("USB", "usb_bmp", false, false),
      services_(services),
      backend_(std::move(backend)) {
    Initialize();
}

TUSB_LinkLayer::~TUSB_LinkLayer() {
    Close();
}

int TUSB_LinkLayer::Initialize() {
    ready_ = backend_->Initialize() == rc::kOk;
    return ready_ ? rc::kOk : rc::kNoHidSupport;
}

// An empty manufacturer accepts any manufacturer string; otherwise it must match exactly.
bool TUSB_LinkLayer::Accepts(const HidDeviceInfo& device, const std::string& manufacturer) {
    // The vendor id is compared exactly: 0 is the maker's id here, not "any vendor".
    return device.vendorId == kVendorId &&
           std::find(kProductIds.begin(), kProductIds.end(), device.productId) !=
               kProductIds.end() &&
           device.usage == kTopLevelUsage && device.inputReportLength == kHidReportSize &&
           device.outputReportLength == kHidReportSize &&
           (manufacturer.empty() || device.manufacturer == manufacturer);
}

int TUSB_LinkLayer::EnumeratePlacements(TDevicePlacementList& placements) {
    if (!ready_) {
        return rc::kNoHidSupport;
    }
    placements.Clear();
    std::vector<HidDeviceInfo> devices;
    if (backend_->Enumerate(devices) != rc::kOk) {
        return rc::kInterfaceInUse;
    }
    // Placements are numbered from 1 over accepted devices only, so a skipped device leaves no
    // gap.
    int number = 0;
    for (const HidDeviceInfo& device : devices) {
        if (!Accepts(device, services_.options.UsbManufacturer)) {
            continue;
        }
        auto placement = std::make_unique<TUSBDevicePlacement>();
        placement->DevicePath = device.path;
        placement->Name = kPlacementName + std::to_string(++number);
        placements.Add(std::move(placement));
    }
    return rc::kOk;
}

int TUSB_LinkLayer::Open(const TAbstractDevicePlacement& placement) {
    if (!ready_) {
        return rc::kNoHidSupport;
    }
    const auto* usb = dynamic_cast<const TUSBDevicePlacement*>(&placement);
    if (usb == nullptr) {
        return rc::kWrongPlacement;
    }
    // Closes a device opened earlier and drops its kept bytes before opening the new one.
    Close();
    if (backend_->Open(usb->DevicePath) != rc::kOk) {
        return rc::kInterfaceInUse;
    }
    open_ = true;
    return rc::kOk;
}

int TUSB_LinkLayer::Close() {
    if (open_) {
        backend_->Close();
        open_ = false;
    }
    pendingCount_ = 0;
    return rc::kOk;
}

int TUSB_LinkLayer::Write(std::span<const std::uint8_t> bytes) {
    if (!ready_) {
        return rc::kNoHidSupport;
    }
    if (!open_) {
        return rc::kTransferFailed;
    }
    // Example: 20 bytes go as three reports of 8, 8 and 4 payload bytes; the report is zeroed on
    // each pass, so the last one's 4 unused bytes are zeros.
    while (!bytes.empty()) {
        const std::size_t take = std::min(bytes.size(), kPayloadSize);
        std::array<std::uint8_t, kHidReportSize> report{};  // report id 0, zero padding
        std::copy_n(bytes.begin(), take, report.begin() + 1);
        if (backend_->WriteReport(report, kWriteTimeoutMs) != rc::kOk) {
            return rc::kTransferFailed;
        }
        bytes = bytes.subspan(take);
    }
    return rc::kOk;
}

int TUSB_LinkLayer::Read(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    delivered = 0;
    if (!ready_) {
        return rc::kNoHidSupport;
    }
    if (!open_) {
        return rc::kTransferFailed;
    }
    // A new report is read only once every kept byte has been delivered.
    if (pendingCount_ == 0) {
        std::array<std::uint8_t, kHidReportSize> report{};
        bool received = false;
        if (backend_->ReadReport(report, kReadWaitMs, received) != rc::kOk) {
            return rc::kTransferFailed;
        }
        // No report within kReadWaitMs is not an error: the call succeeds with delivered 0.
        if (!received) {
            return rc::kOk;
        }
        // The report id is dropped.
        std::copy(report.begin() + 1, report.end(), pending_.begin());
        pendingStart_ = 0;
        pendingCount_ = kPayloadSize;
    }
    // Callers pass room for a whole report; a smaller buffer gets the rest next time.
    delivered = std::min(buffer.size(), pendingCount_);
    std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(pendingStart_), delivered,
                buffer.begin());
    pendingStart_ += delivered;
    pendingCount_ -= delivered;
    return rc::kOk;
}

int TUSB_LinkLayer::Purge() {
    if (!ready_) {
        return rc::kNoHidSupport;
    }
    pendingCount_ = 0;
    // With no device open there is nothing queued in the backend, so only the kept bytes are
    // dropped.
    return open_ ? backend_->Purge() : rc::kOk;
}

}  // namespace zt
