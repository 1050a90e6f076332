#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zt {

class TPS2_Interface_Data;

namespace vant {

// The descriptor that a first-generation device keeps at the start of the last 32 bytes of
// its memory; the communication layers write and read its first eight bytes:
//
//   0, 1   the stored image's length (with its check byte), high byte first
//   2      PS/2: the inter-character delay code in bits 4-7, Caps/Num correction in bit 3
//   4      the device's firmware version: major in bits 4-7, minor in bits 0-3
//   5      PS/2: bit 0 set when the PS/2 part's flag is clear
//
// The other bytes are written 0.
inline constexpr std::size_t kDescriptorSize = 8;
using TVantDescriptor = std::array<std::uint8_t, kDescriptorSize>;

inline constexpr std::size_t kLengthHighAt = 0;
inline constexpr std::size_t kLengthLowAt = 1;
inline constexpr std::size_t kPs2SettingsAt = 2;
inline constexpr std::size_t kFirmwareAt = 4;
inline constexpr std::size_t kPs2FlagsAt = 5;

// The device address of the descriptor; none for a memory too small to hold one.
std::optional<std::uint32_t> DescriptorAddress(std::int32_t memorySize);

void PutStoredLength(TVantDescriptor& descriptor, std::size_t length);
std::size_t StoredLengthOf(const TVantDescriptor& descriptor);

// The inter-character delay as the device stores it: the smallest code c in 1..15 whose
// 16 * c covers the delay, and 0 for a delay above 240, which the device reads as 240.
std::uint8_t DelayCodeOf(std::int32_t delay);
std::int32_t DelayOfCode(std::uint8_t code);

// The PS/2 part's settings into descriptor bytes 2 and 5, and back.
void WritePs2Descriptor(const TPS2_Interface_Data& part, TVantDescriptor& descriptor);
void ReadPs2Descriptor(TPS2_Interface_Data& part, const TVantDescriptor& descriptor);

// The divisor byte that sets an RS232 device's line speed: the device knows 2400, 4800,
// 9600, 19200 and 38400 baud, and any other rate is sent as 9600.
std::uint8_t BaudDivisorOf(std::int32_t baudRate);
// The speed a divisor byte sets (9600 for one the device does not know).
std::int32_t BaudRateOfDivisor(std::uint8_t divisor);

}  // namespace vant
}  // namespace zt
