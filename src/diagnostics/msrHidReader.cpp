/*
 * Finds a card reader among the HID interfaces and turns its input reports into swipes. Look keeps
 * three things together: the opened device, its parsed report layout, and a buffer sized for the
 * longest report. Read fills that buffer and passes only the received bytes to ReadSwipe. Close
 * drops all three, so the next Look searches afresh.
 */
#include "diagnostics/msrHidReader.h"

#include <algorithm>

#include "base/errorcodes.h"
#include "comm/links/hid_input_devices.h"

namespace zt {
namespace {

// The longest input report the layout describes, with the id byte of a numbered report.
std::size_t LongestInputReport(const HidInputLayout& layout) {
    // Bits are counted in 64 bits and rounded up to whole bytes. For example, a field at bit 8 of
    // 8 bits repeated 37 times ends at bit 304, which is 38 bytes, or 39 with the id byte.
    std::uint64_t longest = 0;
    for (const HidInputField& field : layout.fields) {
        const std::uint64_t end =
            field.bitOffset + static_cast<std::uint64_t>(field.bitSize) * field.count;
        longest = std::max(longest, (end + 7) / 8);
    }
    return static_cast<std::size_t>(longest) + (layout.numberedReports ? 1 : 0);
}

}  // namespace

TMsrHidReader::TMsrHidReader(HidInputDevices& devices) : devices_(devices) {}

TMsrHidReader::~TMsrHidReader() = default;

bool TMsrHidReader::Look() {
    if (Connected()) {
        return true;
    }
    std::vector<HidInterfaceInfo> interfaces;
    if (devices_.Enumerate(interfaces) != rc::kOk) {
        return false;
    }
    for (const HidInterfaceInfo& info : interfaces) {
        // Keyboards, mice and every other device are left alone: only a reader's identity is
        // worth opening.
        if (!IsCardReaderIdentity(info.vendorId, info.productId)) {
            continue;
        }
        std::unique_ptr<HidInputDevice> device = devices_.Open(info.path);
        if (device == nullptr) {
            continue;
        }
        const auto descriptor = device->ReportDescriptor();
        const auto layout = descriptor ? ReadHidInputLayout(*descriptor) : std::nullopt;
        if (layout && CarriesCardReaderUsages(*layout)) {
            device_ = std::move(device);
            layout_ = *layout;
            // The buffer is sized once here, so every Read can take the longest report the layout
            // allows.
            report_.assign(LongestInputReport(layout_), 0);
            return true;
        }
    }
    return false;
}

std::optional<SwipeReading> TMsrHidReader::Read() {
    if (!Connected()) {
        return std::nullopt;
    }
    std::size_t received = 0;
    if (device_->ReadReport(report_, received) != rc::kOk) {
        // Dropping the reader on a failed read lets the next Look find it again once it is plugged
        // back in.
        Close();
        return std::nullopt;
    }
    if (received == 0) {
        return std::nullopt;
    }
    return ReadSwipe(layout_, std::span<const std::uint8_t>(report_).first(received));
}

void TMsrHidReader::Close() {
    device_.reset();
    layout_ = {};
    report_.clear();
}

}  // namespace zt
