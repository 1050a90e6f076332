#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zt {

// The checksums of the device protocols, device images, firmware files and project files.
// Each takes its start value from the caller, so one routine serves several conventions.

// Reflected CRC-8, polynomial 0x8C, no final inversion (from 0x00: CRC-8/MAXIM). A block
// whose CRC byte follows it is good when the CRC over both, from the same start, is 0.
std::uint8_t Crc8(std::uint8_t start, std::span<const std::uint8_t> data);

// Start value plus every byte, modulo 256.
std::uint8_t SumByte(std::uint8_t start, std::span<const std::uint8_t> data);

// Reflected CRC-16, polynomial 0xA001, no final inversion (from 0xFFFF: CRC-16/MODBUS).
std::uint16_t Crc16(std::uint16_t start, std::span<const std::uint8_t> data);

// Shift-in CRC-32, polynomial 0x04C11DB7, most significant bit first: not reflected, no
// appended zero bytes, no final inversion. It is not the common CRC-32.
std::uint32_t Crc32Byte(std::uint8_t byte, std::uint32_t crc);
std::uint32_t Crc32Block(std::uint32_t start, std::span<const std::uint8_t> data);

// The bytes of a string, for checksums over texts.
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace zt
