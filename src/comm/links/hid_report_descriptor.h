#pragma once

#include <cstddef>
#include <cstdint>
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

// Limits of the reader (the system's own HID parser has similar ones).
inline constexpr std::size_t kMaxHidDescriptorSize = 4096;
inline constexpr std::size_t kMaxHidCollectionDepth = 32;
inline constexpr std::size_t kMaxHidGlobalStack = 16;
inline constexpr std::uint64_t kMaxHidReportBits = 65535ULL * 8;

}  // namespace zt
