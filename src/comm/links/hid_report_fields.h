#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zt {

// Usages as the report descriptor names them for a field: a single usage or a range, each as
// an extended usage (usage page in the upper 16 bits).
struct HidUsageSpan {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
};

// One Input item of a report descriptor: where its elements lie in the report (bit offset
// after the report id byte), how wide each is and how many there are, and the usages that
// name them.
struct HidInputField {
    std::uint8_t reportId = 0;  // 0: the device does not number its reports
    std::uint32_t bitOffset = 0;
    std::uint32_t bitSize = 0;
    std::uint32_t count = 0;
    bool variable = false;  // each element is a value of its own usage (else an array of usages)
    bool constant = false;  // padding
    std::vector<HidUsageSpan> usages;
};

// The input reports of a device as its report descriptor lays them out: what the system's HID
// parser gives the HID functions that read values out of a report.
struct HidInputLayout {
    // The device puts a report id byte in front of every report.
    bool numberedReports = false;
    std::vector<HidInputField> fields;
};

// Reads the input fields of a report descriptor that came from a device. nullopt when the
// descriptor is malformed or beyond the limits of ReadHidCollections, or when the fields of
// one report id, over all collections, make a report longer than kMaxHidReportBits.
std::optional<HidInputLayout> ReadHidInputLayout(std::span<const std::uint8_t> descriptor);

// A usage of a variable input field as the HID functions see it: the element it starts at and
// how many elements it spans. The elements are named by the field's usages in order (a range
// one usage per element); when the elements outnumber the usages, the last usage takes every
// remaining element and becomes a value array.
struct HidUsageLocation {
    const HidInputField* field = nullptr;
    std::uint32_t firstElement = 0;
    std::uint32_t elements = 0;
};

// The first variable input field that holds the usage; none when the layout has none.
std::optional<HidUsageLocation> FindHidInputUsage(const HidInputLayout& layout,
                                                  std::uint16_t usagePage, std::uint16_t usage);

// The usage's value (its first element, unsigned) in one input report as the device sent it
// (with its report id byte first when the device numbers its reports). nullopt when the report
// is not the one that carries the usage, or is too short to hold it.
std::optional<std::uint32_t> HidUsageValue(const HidInputLayout& layout, std::uint16_t usagePage,
                                           std::uint16_t usage, std::span<const std::uint8_t> report);

// Every element of the usage, packed bit after bit into bytes (8-bit elements: one byte
// each). nullopt as for HidUsageValue.
std::optional<std::vector<std::uint8_t>> HidUsageValueArray(const HidInputLayout& layout,
                                                            std::uint16_t usagePage,
                                                            std::uint16_t usage,
                                                            std::span<const std::uint8_t> report);

}  // namespace zt
