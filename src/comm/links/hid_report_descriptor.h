#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace zt {

// What a HID report descriptor says about one top-level collection, in the terms the HID
// capabilities use: report lengths in bytes including the report id byte (1 + the longest
// report of that kind; 0 when the collection has no report of that kind).
struct HidCollectionCaps {
    std::uint16_t usagePage = 0;
    std::uint16_t usage = 0;
    std::size_t inputReportLength = 0;
    std::size_t outputReportLength = 0;
    std::size_t featureReportLength = 0;
};

// Reads the top-level collections of a report descriptor, in order. A collection's usage is
// the first Usage item since the main item before it (on the current usage page unless the
// Usage has four bytes); one without a Usage has usage 0. The descriptor comes from the
// device: nullopt when it is truncated or malformed (an item that runs past the end,
// unbalanced collections or Push/Pop, a report id of 0 or above 255, nesting or a report
// beyond the limits below).
std::optional<std::vector<HidCollectionCaps>> ReadHidCollections(
    std::span<const std::uint8_t> descriptor);

// One short item of a report descriptor: its type, tag, data (unsigned, little-endian) and
// the size of its data in bytes (0, 1, 2 or 4).
struct HidItem {
    std::uint8_t type = 0;
    std::uint8_t tag = 0;
    std::uint32_t data = 0;
    std::size_t size = 0;
};

// Item types and the tags the readers need.
namespace hid_item {
inline constexpr std::uint8_t kMain = 0;
inline constexpr std::uint8_t kGlobal = 1;
inline constexpr std::uint8_t kLocal = 2;
// Main items.
inline constexpr std::uint8_t kInput = 0x8;
inline constexpr std::uint8_t kOutput = 0x9;
inline constexpr std::uint8_t kCollection = 0xA;
inline constexpr std::uint8_t kFeature = 0xB;
inline constexpr std::uint8_t kEndCollection = 0xC;
// Global items.
inline constexpr std::uint8_t kUsagePage = 0x0;
inline constexpr std::uint8_t kReportSize = 0x7;
inline constexpr std::uint8_t kReportId = 0x8;
inline constexpr std::uint8_t kReportCount = 0x9;
inline constexpr std::uint8_t kPush = 0xA;
inline constexpr std::uint8_t kPop = 0xB;
// Local items.
inline constexpr std::uint8_t kUsage = 0x0;
inline constexpr std::uint8_t kUsageMinimum = 0x1;
inline constexpr std::uint8_t kUsageMaximum = 0x2;
}  // namespace hid_item

// Calls visit with every short item in order (long items are skipped). False when an item
// runs past the end of the descriptor or visit answers false.
bool ForEachHidItem(std::span<const std::uint8_t> descriptor,
                    const std::function<bool(const HidItem& item)>& visit);

// Limits of the reader (the system's own HID parser has similar ones).
inline constexpr std::size_t kMaxHidDescriptorSize = 4096;
inline constexpr std::size_t kMaxHidCollectionDepth = 32;
inline constexpr std::size_t kMaxHidGlobalStack = 16;
inline constexpr std::uint64_t kMaxHidReportBits = 65535ULL * 8;

}  // namespace zt
