#include "comm/vant2/dc_vant2_image_header.h"

#include <algorithm>
#include <span>

#include "model/checksums.h"

namespace zt {
namespace {

constexpr std::uint8_t kCrcStart = 0xFF;
constexpr std::uint8_t kMark = 0x55;
constexpr std::uint8_t kVersion = 0x01;
constexpr std::size_t kSizeOffset = 2;
constexpr std::size_t kSizeAgainOffset = 6;
constexpr std::size_t kBlockCountByte = 12;

std::uint32_t U32At(const TImageHeader& header, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(header[offset + i]) << (8 * i);
    }
    return value;
}

bool AllBytes(const TImageHeader& header, std::uint8_t value) {
    return std::all_of(header.begin(), header.end(),
                       [value](std::uint8_t byte) { return byte == value; });
}

}  // namespace

TImageHeaderKind ClassifyImageHeader(const TImageHeader& header) {
    if (AllBytes(header, 0x00) || AllBytes(header, 0xFF)) {
        return TImageHeaderKind::Blank;
    }
    if (Crc8(kCrcStart, header) != 0) {
        return TImageHeaderKind::Damaged;
    }
    // A firmware header keeps its block count at byte 12 and the memory size where an image
    // repeats its size; the block count alone wraps to 0 for some firmware lengths.
    const bool image = header[0] == kMark && header[1] == kVersion &&
                       header[kBlockCountByte] == 0 &&
                       U32At(header, kSizeOffset) == U32At(header, kSizeAgainOffset);
    return image ? TImageHeaderKind::Image : TImageHeaderKind::Other;
}

std::uint32_t ImageSizeOf(const TImageHeader& header) {
    return U32At(header, kSizeAgainOffset);
}

}  // namespace zt
