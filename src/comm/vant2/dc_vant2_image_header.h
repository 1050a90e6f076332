#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

// The first 16 bytes of a second-generation keyboard's memory. After an upload they are the
// linked image's header (55 01, the image size twice, zeros, CRC-8); after a firmware update
// they are the firmware header, which shares the mark and the CRC but not the layout.
inline constexpr std::size_t kImageHeaderSize = 16;
using TImageHeader = std::array<std::uint8_t, kImageHeaderSize>;

enum class TImageHeaderKind {
    Blank,    // all 0x00 or all 0xFF: nothing was ever stored
    Image,    // a configuration image's header
    Other,    // an intact header of something else (firmware): no configuration
    Damaged,  // the CRC does not fit
};

TImageHeaderKind ClassifyImageHeader(const TImageHeader& header);

// The image size an Image header gives.
std::uint32_t ImageSizeOf(const TImageHeader& header);

}  // namespace zt
