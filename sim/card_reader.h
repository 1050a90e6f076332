#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zt::sim {

// A magnetic stripe reader in USB HID mode, as the reader test expects one: a vendor-defined
// collection (usage page 0xFF00) whose one input report carries the decode status of the
// three tracks (usages 0x20 to 0x22, one byte each, 0 when the track was read) and the three
// tracks' characters (usages 0x30 to 0x32, zero-padded byte arrays of the tracks' capacities).
namespace card_reader {
inline constexpr std::uint16_t kVendorId = 0x0801;
inline constexpr std::uint16_t kProductId = 0x0002;
// The maker's own reader answers to these.
inline constexpr std::uint16_t kMakerVendorId = 0x0000;
inline constexpr std::uint16_t kMakerProductId = 0x0122;
inline constexpr std::uint16_t kUsagePage = 0xFF00;
inline constexpr std::uint8_t kFirstStatusUsage = 0x20;
inline constexpr std::uint8_t kFirstTrackUsage = 0x30;
// A status other than 0: the track could not be read.
inline constexpr std::uint8_t kReadError = 0x01;
}  // namespace card_reader

struct CardReaderLayout {
    // The report carries this id byte first; 0: the reader does not number its reports.
    std::uint8_t reportId = 0;
    // The characters each track holds (the ISO capacities by default).
    std::array<std::size_t, 3> trackBytes{79, 40, 107};
    // The statuses are declared by a usage range instead of three usages.
    bool statusRange = false;
};

// The reader's report descriptor.
std::vector<std::uint8_t> CardReaderDescriptor(const CardReaderLayout& layout = {});

// What the reader reports of one track of a swiped card.
struct SwipedTrack {
    std::uint8_t status = 0;
    std::string characters;  // cut to the track's capacity
};

// The input report of one swipe.
std::vector<std::uint8_t> SwipeReport(const std::array<SwipedTrack, 3>& tracks,
                                      const CardReaderLayout& layout = {});

}  // namespace zt::sim
