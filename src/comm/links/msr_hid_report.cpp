/*
 * Decodes card swipes from the HID input reports of a magnetic card reader. The reader is
 * recognized by its USB identity and by whether its report layout carries six vendor-page values:
 * a decode status and a character array for each of three tracks. ReadSwipe pulls those six values
 * out of one report through the layout; track n uses status usage kFirstStatusUsage + n and
 * character usage kFirstTrackUsage + n.
 */
#include "comm/links/msr_hid_report.h"

#include <algorithm>
#include <vector>

namespace zt {
namespace {

constexpr std::uint16_t kVendorPage = 0xFF00;
constexpr std::uint16_t kFirstStatusUsage = 0x20;
constexpr std::uint16_t kFirstTrackUsage = 0x30;
constexpr std::size_t kTracks = 3;

// The two identities the card reader test accepts.
constexpr std::array<CardReaderIdentity, 2> kReaderIdentities{{{0x0000, 0x0122}, {0x0801, 0x0002}}};

// Bytes after the first zero are padding; with no zero the whole array is kept.
std::string UpToFirstZero(const std::vector<std::uint8_t>& bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

}  // namespace

std::span<const CardReaderIdentity> CardReaderIdentities() {
    return kReaderIdentities;
}

bool IsCardReaderIdentity(std::uint16_t vendorId, std::uint16_t productId) {
    return std::any_of(kReaderIdentities.begin(), kReaderIdentities.end(),
                       [&](const CardReaderIdentity& identity) {
                           return identity.vendorId == vendorId && identity.productId == productId;
                       });
}

bool CarriesCardReaderUsages(const HidInputLayout& layout) {
    // All six usages must be present; one missing one rejects the layout.
    for (std::uint16_t track = 0; track < kTracks; ++track) {
        if (!FindHidInputUsage(layout, kVendorPage, kFirstStatusUsage + track) ||
            !FindHidInputUsage(layout, kVendorPage, kFirstTrackUsage + track)) {
            return false;
        }
    }
    return true;
}

std::optional<SwipeReading> ReadSwipe(const HidInputLayout& layout,
                                      std::span<const std::uint8_t> report) {
    SwipeReading swipe;
    for (std::uint16_t track = 0; track < kTracks; ++track) {
        const auto status = HidUsageValue(layout, kVendorPage, kFirstStatusUsage + track, report);
        const auto characters =
            HidUsageValueArray(layout, kVendorPage, kFirstTrackUsage + track, report);
        if (!status || !characters) {
            return std::nullopt;
        }
        // Only status 0 counts as a decoded track; an undecoded track keeps empty characters.
        swipe[track].read = *status == 0;
        if (swipe[track].read) {
            swipe[track].characters = UpToFirstZero(*characters);
        }
    }
    return swipe;
}

}  // namespace zt
