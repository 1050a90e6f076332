// A magnetic stripe reader's report descriptor and one of its input reports, as the card reader
// test reads them from whatever HID device carries a reader's ids: any bytes at all. The input
// is a descriptor length (two bytes, little-endian), the descriptor and the report. Whatever
// the bytes, the input layout is read only when the descriptor reader accepts the descriptor,
// no field lies beyond the longest report it allows, and no value read out of a report is
// longer than the report.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/links/hid_report_descriptor.h"
#include "comm/links/hid_report_fields.h"
#include "comm/links/msr_hid_report.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

constexpr std::uint16_t kVendorPage = 0xFF00;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t length = std::min<std::size_t>(input[0] | (input[1] << 8), size - 2);
    const auto descriptor = input.subspan(2, length);
    const auto report = input.subspan(2 + length);

    const auto layout = zt::ReadHidInputLayout(descriptor);
    if (!layout) {
        return 0;
    }
    Check(zt::ReadHidCollections(descriptor).has_value());
    for (const zt::HidInputField& field : layout->fields) {
        Check(field.bitOffset + static_cast<std::uint64_t>(field.bitSize) * field.count <=
              zt::kMaxHidReportBits);
    }
    for (std::uint16_t usage = 0x20; usage <= 0x32; ++usage) {
        if (const auto values = zt::HidUsageValueArray(*layout, kVendorPage, usage, report)) {
            Check(values->size() <= report.size());
        }
        static_cast<void>(zt::HidUsageValue(*layout, kVendorPage, usage, report));
    }
    if (const auto swipe = zt::ReadSwipe(*layout, report)) {
        for (const zt::TrackReading& track : *swipe) {
            Check(track.characters.size() <= report.size());
            Check(track.read || track.characters.empty());
        }
        Check(zt::CarriesCardReaderUsages(*layout));
    }
    return 0;
}
