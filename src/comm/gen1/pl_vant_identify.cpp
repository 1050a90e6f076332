/*
 * Decodes the five-byte identify record of a first-generation device into a TDeviceInfo, reading
 * each field from the offsets given by the layout of the PS/2 or RS232 record. The device code
 * also yields the model letters and number, and two bits of the type-and-size byte yield both the
 * memory size and the high bits of the type id.
 */
#include "comm/gen1/pl_vant_identify.h"

#include <string>

#include "comm/deviceinfo.h"
#include "comm/gen1/tl_vant_wire.h"

namespace zt::vant {
namespace {

constexpr int kSizeCodeShift = 3;
constexpr std::uint8_t kSizeCodeMask = 0x03;
constexpr std::int32_t kSmallestMemory = 0x2000;
constexpr std::size_t kModelNumberDigits = 4;

std::string ModelNumberOf(std::uint16_t code) {
    // Only the last two digits are kept and then padded with zeros: code 1234 gives "34" and then
    // "0034", and code 5 gives "0005".
    std::string digits = std::to_string(code % 100);
    digits.insert(0, kModelNumberDigits - digits.size(), '0');
    return digits;
}

std::string ModelLettersOf(std::uint16_t code) {
    // Code 1234 gives 'A' + 1 and 'A' + 2, that is "BC".
    return {static_cast<char>('A' + code / 1000), static_cast<char>('A' + code % 1000 / 100)};
}

}  // namespace

bool ReadIdentifyRecord(std::span<const std::uint8_t> record, const IdentifyLayout& layout,
                        TDeviceInfo& device) {
    // The length is checked before any field is written, which keeps the device untouched on
    // failure.
    if (record.size() < kIdentifyRecordSize) {
        return false;
    }
    // Low byte first.
    const auto code = static_cast<std::uint16_t>(record[layout.deviceCodeAt] |
                                                 (record[layout.deviceCodeAt + 1] << 8));
    const int sizeCode = (record[layout.typeAndSizeAt] >> kSizeCodeShift) & kSizeCodeMask;
    device.DeviceCode = code;
    device.ModelLetters = ModelLettersOf(code);
    device.ModelNumber = ModelNumberOf(code);
    // With a size code of 2, DeviceTypeId is 0x200 plus the type-low byte and MemorySize is 0x2000
    // << 2 = 0x8000.
    device.DeviceTypeId = (sizeCode << 8) + record[layout.typeLowAt];
    device.MemorySize = kSmallestMemory << sizeCode;
    return true;
}

}  // namespace zt::vant
