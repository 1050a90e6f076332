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

// The bit-serial step of Crc32Byte is linear in the register and the data bit, and data
// bytes entering at the bottom take four byte steps to reach the top. So four byte steps are
// the four data bytes as one word, plus what each byte of the register becomes after 32 bit
// steps with no data: kCrc32Tables[k][x] for the value x in byte k of the register.
using TCrc32Table = std::array<std::uint32_t, 256>;

constexpr std::uint32_t ShiftWithoutData(std::uint32_t crc, int bits) {
    for (int bit = 0; bit < bits; ++bit) {
        crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ kCrc32Polynomial : crc << 1;
    }
    return crc;
}

constexpr std::array<TCrc32Table, 4> MakeCrc32Tables() {
    std::array<TCrc32Table, 4> tables{};
    for (std::uint32_t byte = 0; byte < 4; ++byte) {
        for (std::uint32_t value = 0; value < 256; ++value) {
            tables[byte][value] = ShiftWithoutData(value << (8 * byte), 32);
        }
    }
    return tables;
}

constexpr std::array<TCrc32Table, 4> kCrc32Tables = MakeCrc32Tables();

// One byte step: what the top byte of the register becomes after 8 bit steps.
constexpr std::uint32_t Crc32Step(std::uint32_t crc, std::uint8_t byte) {
    return ShiftWithoutData(crc & 0xFF000000u, 8) ^ (crc << 8) ^ byte;
}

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

// Crc32Byte for every byte, four bytes at a time through tables: project files of several
// megabytes are checked when they are opened.
std::uint32_t Crc32Block(std::uint32_t start, std::span<const std::uint8_t> data) {
    std::uint32_t crc = start;
    std::size_t at = 0;
    for (; at + 4 <= data.size(); at += 4) {
        const std::uint32_t word = (std::uint32_t{data[at]} << 24) |
                                   (std::uint32_t{data[at + 1]} << 16) |
                                   (std::uint32_t{data[at + 2]} << 8) | data[at + 3];
        crc = kCrc32Tables[3][crc >> 24] ^ kCrc32Tables[2][(crc >> 16) & 0xFF] ^
              kCrc32Tables[1][(crc >> 8) & 0xFF] ^ kCrc32Tables[0][crc & 0xFF] ^ word;
    }
    for (; at < data.size(); ++at) {
        crc = Crc32Step(crc, data[at]);
    }
    return crc;
}

}  // namespace zt
