/*
 * Computes the 8-bit sum and the Crc8 used by first-generation frames, both started from zero.
 */
#include "comm/gen1/tl_vant_wire.h"

#include "model/checksums.h"

namespace zt::vant {

namespace {
constexpr std::uint8_t kChecksumStart = 0x00;
}  // namespace

std::uint8_t SumOf(std::span<const std::uint8_t> bytes) {
    return SumByte(kChecksumStart, bytes);
}

std::uint8_t CrcOf(std::span<const std::uint8_t> bytes) {
    return Crc8(kChecksumStart, bytes);
}

}  // namespace zt::vant
