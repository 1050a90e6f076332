/*
 * Decodes the identify record into a TDeviceInfo. Single bytes are read at fixed offsets. The
 * device code, type id and memory units are read as little-endian words. The flags byte gives both
 * the update bit and the fallback memory size code.
 */
#include "comm/frames/pl_zept_identify.h"

#include <string>

#include "comm/deviceinfo.h"

namespace zt {

namespace {

// Offsets into the record.
constexpr std::size_t kFirmwareMajorAt = 2;
constexpr std::size_t kFirmwareMinorAt = 3;
constexpr std::size_t kDeviceCodeAt = 4;
constexpr std::size_t kDeviceTypeAt = 6;
constexpr std::size_t kModelLettersAt = 8;
constexpr std::size_t kHardwareIdAt = 10;
constexpr std::size_t kFlagsAt = 11;
constexpr std::size_t kMemoryUnitsAt = 13;

constexpr std::uint8_t kFirmwareUpdateFlag = 0x01;
constexpr int kMemorySizeCodeShift = 4;
constexpr std::uint8_t kMemorySizeCodeMask = 0x03;
constexpr std::int32_t kMemoryUnit = 256;
// The memory size when the record gives no units: this, shifted left by the size code.
constexpr std::int32_t kSmallestCodedMemory = 0x10000;
constexpr std::size_t kModelNumberDigits = 4;

// Little-endian, with the byte at "at" as the low byte. Every offset passed is at most
// kIdentifyRecordSize - 2, so at+1 stays inside a checked record.
std::uint16_t Word(std::span<const std::uint8_t> record, std::size_t at) {
    return static_cast<std::uint16_t>(record[at] | (record[at + 1] << 8));
}

// The device code in decimal, padded on the left with zeros to at least four digits.
std::string ModelNumberOf(std::uint16_t deviceCode) {
    // For example, device code 42 gives "0042", while 12345 stays "12345".
    std::string digits = std::to_string(deviceCode);
    if (digits.size() < kModelNumberDigits) {
        digits.insert(0, kModelNumberDigits - digits.size(), '0');
    }
    return digits;
}

std::int32_t MemorySizeOf(std::span<const std::uint8_t> record) {
    const std::uint16_t units = Word(record, kMemoryUnitsAt);
    if (units != 0) {
        // For example, units 0x0200 give 512 * 256 = 131072 bytes.
        return units * kMemoryUnit;
    }
    // Bits 4 and 5 of the flags select a code from 0 to 3, so the size is 0x10000, 0x20000,
    // 0x40000 or 0x80000. Flags 0x21 give code 2 and size 0x40000, and also set the update bit.
    const int code = (record[kFlagsAt] >> kMemorySizeCodeShift) & kMemorySizeCodeMask;
    return kSmallestCodedMemory << code;
}

}  // namespace

bool ReadIdentifyRecord(std::span<const std::uint8_t> record, TDeviceInfo& device) {
    if (record.size() < kIdentifyRecordSize) {
        return false;
    }
    device.FirmwareMajor = record[kFirmwareMajorAt];
    device.FirmwareMinor = record[kFirmwareMinorAt];
    const std::uint16_t deviceCode = Word(record, kDeviceCodeAt);
    device.DeviceCode = deviceCode;
    device.ModelNumber = ModelNumberOf(deviceCode);
    device.DeviceTypeId = Word(record, kDeviceTypeAt);
    // Exactly two bytes are copied as they stand, including any zero byte.
    device.ModelLetters.assign(reinterpret_cast<const char*>(record.data() + kModelLettersAt), 2);
    device.HardwareId = record[kHardwareIdAt];
    device.FirmwareUpdateSupported = (record[kFlagsAt] & kFirmwareUpdateFlag) != 0;
    device.MemorySize = MemorySizeOf(record);
    return true;
}

}  // namespace zt
