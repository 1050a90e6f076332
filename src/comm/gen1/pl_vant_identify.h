#pragma once

#include <cstdint>
#include <span>

namespace zt {

class TDeviceInfo;

namespace vant {

// Where the fields lie in the five bytes of a first-generation identify record; the PS/2
// and the RS232 devices order them differently.
struct IdentifyLayout {
    std::size_t deviceCodeAt;  // 16 bits
    std::size_t typeAndSizeAt;
    std::size_t typeLowAt;
};
// The record the PS/2 devices answer to 0xE3 A4 AA (its first byte is not used).
inline constexpr IdentifyLayout kPs2IdentifyLayout{1, 3, 4};
// The record the RS232 devices answer to command 6 (its last byte is not used).
inline constexpr IdentifyLayout kRs232IdentifyLayout{0, 3, 2};

// Fills device code, model letters and number, type id and memory size from a record of at
// least five bytes: bits 3-4 of the type-and-size byte give the memory size (8 KiB shifted
// left by them) and bits 8-9 of the type id; the model letters are 'A' plus the code's
// thousands and 'A' plus its hundreds, the model number its last two digits padded to four.
// Versions, hardware id and data size keep what the record had. False, and the device
// untouched, for a shorter record.
bool ReadIdentifyRecord(std::span<const std::uint8_t> record, const IdentifyLayout& layout,
                        TDeviceInfo& device);

}  // namespace vant
}  // namespace zt
