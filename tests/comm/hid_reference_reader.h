#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "comm/links/hid_report_descriptor.h"

namespace zt::testing {

// A second reader of HID report descriptors, written apart from the program's and kept as
// plain as possible, for differential tests: for any bytes both must give the same answer.
// It follows the same rules: the collection's usage is the first Usage since the last main
// item, a four-byte Usage names its own page; report lengths count the report id byte; the
// limits of hid_report_descriptor.h apply; truncated items, unbalanced collections or
// Push/Pop and report ids of 0 or above 255 are refused.
inline std::optional<std::vector<HidCollectionCaps>> ReferenceHidCollections(
    std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxHidDescriptorSize) {
        return std::nullopt;
    }
    struct Globals {
        std::uint32_t page = 0, size = 0, count = 0, id = 0;
    };
    Globals globals;
    std::vector<Globals> pushed;
    bool haveUsage = false;
    std::uint32_t usage = 0;
    bool usageHasPage = false;
    std::size_t depth = 0;
    // Per collection: its caps, and bits per (kind, report id); kinds 0 input, 1 output,
    // 2 feature.
    std::vector<
        std::pair<HidCollectionCaps, std::map<std::pair<int, std::uint32_t>, std::uint64_t>>>
        found;

    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t prefix = bytes[i];
        if (prefix == 0xFE) {  // long item: size, tag, data
            if (i + 2 >= bytes.size() || i + 3 + bytes[i + 1] > bytes.size()) {
                return std::nullopt;
            }
            i += 3 + bytes[i + 1];
            continue;
        }
        const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + 1 + size > bytes.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < size; ++k) {
            value |= std::uint32_t{bytes[i + 1 + k]} << (8 * k);
        }
        i += 1 + size;

        const std::uint8_t item = prefix & 0xFC;  // tag and type, without the size
        const bool main = (prefix & 0x0C) == 0x00;
        switch (item) {
            case 0xA0:  // Collection
                if (depth == kMaxHidCollectionDepth) {
                    return std::nullopt;
                }
                if (depth == 0) {
                    HidCollectionCaps caps;
                    caps.usagePage = static_cast<std::uint16_t>(
                        haveUsage && usageHasPage ? usage >> 16 : globals.page);
                    caps.usage = static_cast<std::uint16_t>(haveUsage ? usage : 0);
                    found.push_back({caps, {}});
                }
                ++depth;
                break;
            case 0xC0:  // End Collection
                if (depth == 0) {
                    return std::nullopt;
                }
                --depth;
                break;
            case 0x80:    // Input
            case 0x90:    // Output
            case 0xB0: {  // Feature
                if (depth == 0) {
                    break;
                }
                const int kind = item == 0x80 ? 0 : item == 0x90 ? 1 : 2;
                const std::uint64_t bits = std::uint64_t{globals.size} * globals.count;
                std::uint64_t& total = found.back().second[{kind, globals.id}];
                total += bits;
                if (bits > kMaxHidReportBits || total > kMaxHidReportBits) {
                    return std::nullopt;
                }
                break;
            }
            case 0x04:  // Usage Page
                globals.page = value;
                break;
            case 0x74:  // Report Size
                globals.size = value;
                break;
            case 0x84:  // Report ID
                if (value < 1 || value > 255) {
                    return std::nullopt;
                }
                globals.id = value;
                break;
            case 0x94:  // Report Count
                globals.count = value;
                break;
            case 0xA4:  // Push
                if (pushed.size() == kMaxHidGlobalStack) {
                    return std::nullopt;
                }
                pushed.push_back(globals);
                break;
            case 0xB4:  // Pop
                if (pushed.empty()) {
                    return std::nullopt;
                }
                globals = pushed.back();
                pushed.pop_back();
                break;
            case 0x08:  // Usage
                if (!haveUsage) {
                    haveUsage = true;
                    usage = value;
                    usageHasPage = size == 4;
                }
                break;
            default:
                break;
        }
        if (main) {
            haveUsage = false;
        }
    }
    if (depth != 0 || !pushed.empty()) {
        return std::nullopt;
    }

    std::vector<HidCollectionCaps> result;
    for (auto& [caps, reports] : found) {
        std::size_t* lengths[] = {&caps.inputReportLength, &caps.outputReportLength,
                                  &caps.featureReportLength};
        for (const auto& [key, bits] : reports) {
            std::size_t& length = *lengths[key.first];
            length = std::max<std::size_t>(length, static_cast<std::size_t>((bits + 7) / 8) + 1);
        }
        result.push_back(caps);
    }
    return result;
}

inline bool SameCollections(const std::optional<std::vector<HidCollectionCaps>>& a,
                            const std::optional<std::vector<HidCollectionCaps>>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    if (!a) {
        return true;
    }
    if (a->size() != b->size()) {
        return false;
    }
    for (std::size_t i = 0; i < a->size(); ++i) {
        const HidCollectionCaps& x = (*a)[i];
        const HidCollectionCaps& y = (*b)[i];
        if (x.usagePage != y.usagePage || x.usage != y.usage ||
            x.inputReportLength != y.inputReportLength ||
            x.outputReportLength != y.outputReportLength ||
            x.featureReportLength != y.featureReportLength) {
            return false;
        }
    }
    return true;
}

}  // namespace zt::testing
