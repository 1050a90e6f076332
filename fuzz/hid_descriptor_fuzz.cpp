// HID report descriptors as the USB link reads them from every HID device on the machine: any
// bytes at all. The program's reader must give exactly what the plain reference reader of the
// tests gives (both refuse, or both find the same collections), and never a report length
// beyond what its limits allow.

#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/hid_reference_reader.h"
#include "comm/links/hid_report_descriptor.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> descriptor(data, size);
    const auto collections = zt::ReadHidCollections(descriptor);
    Check(zt::testing::SameCollections(collections,
                                       zt::testing::ReferenceHidCollections(descriptor)));
    if (collections) {
        constexpr std::size_t kLongest = zt::kMaxHidReportBits / 8 + 1;
        for (const zt::HidCollectionCaps& caps : *collections) {
            Check(caps.inputReportLength <= kLongest && caps.outputReportLength <= kLongest &&
                  caps.featureReportLength <= kLongest);
        }
    }
    return 0;
}
