#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "comm/links/hid_report_fields.h"

namespace zt {

// One track of a swiped card as the reader reported it.
struct TrackReading {
    bool read = false;       // the reader decoded the track (its status was 0)
    std::string characters;  // the track's bytes up to the first zero (Windows-1251)

    friend bool operator==(const TrackReading&, const TrackReading&) = default;
};
using SwipeReading = std::array<TrackReading, 3>;

// A USB identity the card reader test accepts.
struct CardReaderIdentity {
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// The reader's identities: the maker's own, and the reader module's.
std::span<const CardReaderIdentity> CardReaderIdentities();
bool IsCardReaderIdentity(std::uint16_t vendorId, std::uint16_t productId);

// Whether the input reports carry what the test reads: the decode status of each track
// (usages 0x20 to 0x22) and each track's characters (usages 0x30 to 0x32), on the vendor
// usage page 0xFF00.
bool CarriesCardReaderUsages(const HidInputLayout& layout);

// The swipe an input report tells of; nullopt when any of the six values cannot be read out
// of it (another report, or one shorter than the descriptor says).
std::optional<SwipeReading> ReadSwipe(const HidInputLayout& layout,
                                      std::span<const std::uint8_t> report);

}  // namespace zt
