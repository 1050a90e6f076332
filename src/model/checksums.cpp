#include "model/checksums.h"

#include <array>

namespace zt {
namespace {

// A reflected CRC: bits enter least significant first and no final inversion is applied.
template <typename Crc>
Crc ReflectedCrc(Crc start, Crc polynomial, std::span<const std::uint8_t> data) {
    Crc crc = start;
    for (std::uint8_t byte : data) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ byte) & 1) != 0;
            crc = static_cast<Crc>(crc >> 1);
            if (mix) {
                crc ^= polynomial;
            }
            byte = static_cast<std::uint8_t>(byte >> 1);
        }
    }
    return crc;
}

}  // namespace

std::uint8_t Crc8(std::uint8_t start, std::span<const std::uint8_t> data) {
    return ReflectedCrc<std::uint8_t>(start, 0x8C, data);
}

std::uint8_t SumByte(std::uint8_t start, std::span<const std::uint8_t> data) {
    std::uint8_t sum = start;
    for (const std::uint8_t byte : data) {
        sum = static_cast<std::uint8_t>(sum + byte);
    }
    return sum;
}

std::uint16_t Crc16(std::uint16_t start, std::span<const std::uint8_t> data) {
    return ReflectedCrc<std::uint16_t>(start, 0xA001, data);
}

namespace {

constexpr std::uint32_t kCrc32Polynomial = 0x04C11DB7u;

// What the eight bits shifted out of the top of the register do to it: the bit-serial step
// is linear, so a byte's step is the register shifted by eight with the byte coming in, plus
// this entry for the top byte that went out.
constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t top = 0; top < table.size(); ++top) {
        std::uint32_t crc = top << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ kCrc32Polynomial : crc << 1;
        }
        table[top] = crc;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrc32Table = MakeCrc32Table();

}  // namespace

std::uint32_t Crc32Byte(std::uint8_t byte, std::uint32_t crc) {
    for (int bit = 7; bit >= 0; --bit) {
        const bool carry = (crc & 0x80000000u) != 0;
        crc = (crc << 1) | ((byte >> bit) & 1u);
        if (carry) {
            crc ^= kCrc32Polynomial;
        }
    }
    return crc;
}

// Crc32Byte for every byte, a byte at a time: project files of several megabytes are
// checked when they are opened.
std::uint32_t Crc32Block(std::uint32_t start, std::span<const std::uint8_t> data) {
    std::uint32_t crc = start;
    for (const std::uint8_t byte : data) {
        crc = kCrc32Table[crc >> 24] ^ (crc << 8) ^ byte;
    }
    return crc;
}

}  // namespace zt
