/*
 * This code builds and reads the keyboards' 20-byte settings block, plus the separate power-module
 * and serial settings of the power-module model. Every block starts from NewBlock, which fills the
 * bytes the keyboard expects and the clamped layer and module counts. Each model's builder then
 * fills its own fields, and Sealed finally writes the CRC over all bytes before the CRC byte, so
 * sealing must come after every other write. The readers copy values back into the project parts,
 * clamping counts and the macro repeat into range. ZeptSettingsBlockBlank recognises a block that
 * is all 0x00 or all 0xFF.
 */
#include "comm/zept/dc_zept_settings.h"

#include <algorithm>
#include <span>

#include "comm/vant2/dc_vant2_settings.h"
#include "model/checksums.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataPWR.h"
#include "model/dataValidation.h"

namespace zt {
namespace {

using namespace zept_settings;

// The CRC starts from 0xFF, not from zero.
constexpr std::uint8_t kCrcStart = 0xFF;
// Bytes the keyboards expect as they stand: the block's kind and length, a constant flag,
// and a constant word at 14..17 (21 84 00 00).
constexpr std::size_t kKindByte = 0;
constexpr std::size_t kLengthByte = 1;
constexpr std::size_t kFlagByte = 7;
constexpr std::size_t kWordOffset = 14;
constexpr std::uint32_t kConstantWord = 0x8421;
// What a PS/2 block sends in place of a macro repeat, and at byte 12.
constexpr std::uint16_t kPs2Delay = 250;
constexpr std::uint16_t kPs2Rate = 41;
constexpr std::size_t kPs2Byte12 = 12;
constexpr std::uint8_t kPs2Byte12Value = 42;
// The part keeps the inter-character delay in tenths of a millisecond.
constexpr std::int32_t kTenthsPerMs = 10;

// Power module flags.
constexpr std::uint8_t kKeyClick = 0x01;
constexpr std::uint8_t kLocalControl = 0x02;
constexpr std::uint8_t kSoftSwitching = 0x04;
constexpr std::uint8_t kRestoreOnPowerFail = 0x08;
constexpr std::size_t kPowerFlagsByte = 0;
constexpr std::size_t kPowerDelayByte = 1;
constexpr std::size_t kAccessCodeOffset = 2;
constexpr std::uint8_t kFirstDigit = 1;
// Only the digits 1 to 8 are accepted in an access code.
constexpr std::uint8_t kLastDigit = 8;
// The largest byte that still reads as a character: '0' + 0xCF is 0xFF.
constexpr std::uint8_t kLastCharacterByte = 0xFF - '0';

// The low byte comes first, and the value is cut to 16 bits. For example, 250 is written as FA 00.
void PutU16(TZeptSettingsBlock& block, std::size_t offset, std::int32_t value) {
    block[offset] = static_cast<std::uint8_t>(value);
    block[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::int32_t GetU16(const TZeptSettingsBlock& block, std::size_t offset) {
    return block[offset] | (block[offset + 1] << 8);
}

std::uint8_t ByteOf(std::int32_t value) {
    // Values are clamped rather than truncated: -5 becomes 0 and 300 becomes 255.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 0xFF));
}

TZeptSettingsBlock NewBlock(std::int32_t layerCount, std::size_t moduleCount) {
    TZeptSettingsBlock block{};
    block[kKindByte] = 1;
    block[kLengthByte] = static_cast<std::uint8_t>(kZeptSettingsSize);
    block[kFlagByte] = 1;
    // An out-of-range layer count is clamped into the allowed range before it is stored.
    block[kLayerCountByte] =
        static_cast<std::uint8_t>(std::clamp(layerCount, kMinLayerCount, kMaxLayerCount));
    // Writes 0x8421 little-endian over four bytes, which gives 21 84 00 00.
    for (std::size_t i = 0; i < 4; ++i) {
        block[kWordOffset + i] = static_cast<std::uint8_t>(kConstantWord >> (8 * i));
    }
    // A module count above 255 is stored as 255.
    block[kModuleCountByte] = ByteOf(static_cast<std::int32_t>(moduleCount));
    return block;
}

TZeptSettingsBlock Sealed(TZeptSettingsBlock block) {
    // The block is changed in a copy and returned by value. A byte changed after sealing would no
    // longer match the CRC.
    block[kCrcByte] = Crc8(kCrcStart, std::span(block).first(kCrcByte));
    return block;
}

// The macro repeat of a USB or RS232 part, brought into range in the part.
void WriteRepeat(std::int32_t& rate, std::int32_t& delay, TZeptSettingsBlock& block) {
    // The repeat is clamped in the project part itself, which is why the part is passed non-const.
    // The project then holds exactly the values that were sent.
    ClampMacroRepeat(rate, delay);
    PutU16(block, kRateOffset, rate);
    PutU16(block, kDelayOffset, delay);
}

void ReadRepeat(std::int32_t& rate, std::int32_t& delay, const TZeptSettingsBlock& block) {
    rate = GetU16(block, kRateOffset);
    delay = GetU16(block, kDelayOffset);
    // Values read from the device are clamped too, so a stray block cannot put an out-of-range
    // repeat into the project.
    ClampMacroRepeat(rate, delay);
}

std::int32_t LayerCountOf(const TZeptSettingsBlock& block) {
    // The stored byte is clamped when read, just as it is when written.
    return std::clamp<std::int32_t>(block[kLayerCountByte], kMinLayerCount, kMaxLayerCount);
}

}  // namespace

TZeptSettingsBlock Ps2SettingsBlock(const TPS2_Interface_Data& part, const TKYNData* fingerprint,
                                    std::size_t moduleCount) {
    TZeptSettingsBlock block = NewBlock(part.LayerCount, moduleCount);
    // Integer division drops the fraction. For example, 125 tenths are sent as 12 ms and read back
    // as 120 tenths.
    block[kInterCharDelayByte] = ByteOf(part.InterCharDelay / kTenthsPerMs);
    // PS/2 has no macro repeat, so the fixed delay and rate fill those two words.
    PutU16(block, kDelayOffset, kPs2Delay);
    PutU16(block, kRateOffset, kPs2Rate);
    block[kPs2Byte12] = kPs2Byte12Value;
    if (fingerprint != nullptr) {
        // The level is clamped into the valid range. Any mode other than transparent sets the
        // secure bit.
        const auto level = static_cast<std::uint8_t>(
            std::clamp(fingerprint->SecurityLevel, 0, TKYNData::kSecurityLevelCount - 1));
        block[kInterfaceByte] = static_cast<std::uint8_t>(
            level | (fingerprint->Mode == TKYNData::kModeTransparent ? 0 : kFingerprintSecure));
    }
    return Sealed(block);
}

TZeptSettingsBlock UsbSettingsBlock(TUSB_Interface_Data& part, std::size_t moduleCount) {
    TZeptSettingsBlock block = NewBlock(part.LayerCount, moduleCount);
    WriteRepeat(part.RepeatRate, part.RepeatDelay, block);
    return Sealed(block);
}

TZeptSettingsBlock Rs232SettingsBlock(TRS232_Interface_Data& part, std::size_t moduleCount) {
    TZeptSettingsBlock block = NewBlock(part.LayerCount, moduleCount);
    WriteRepeat(part.RepeatRate, part.RepeatDelay, block);
    // The RS232 block reuses the interface byte for the baud code, which the PS/2 block uses for
    // the fingerprint byte.
    block[kInterfaceByte] = BaudRateCode(part.BaudRate);
    block[kParityByte] = DeviceParityCode(part.Parity);
    return Sealed(block);
}

bool ZeptSettingsBlockBlank(const TZeptSettingsBlock& block) {
    const auto all = [&block](std::uint8_t value) {
        return std::all_of(block.begin(), block.end(),
                           [value](std::uint8_t byte) { return byte == value; });
    };
    return all(0x00) || all(0xFF);
}

void ReadPs2SettingsBlock(TPS2_Interface_Data& part, TKYNData* fingerprint,
                          const TZeptSettingsBlock& block) {
    part.LayerCount = LayerCountOf(block);
    // The stored milliseconds are converted back to tenths, so the value read is always a multiple
    // of 10.
    part.InterCharDelay = block[kInterCharDelayByte] * kTenthsPerMs;
    if (fingerprint != nullptr) {
        // Bits outside the level mask are ignored, and a level past the last one is capped.
        fingerprint->SecurityLevel = std::min<std::int32_t>(
            block[kInterfaceByte] & kSecurityLevelMask, TKYNData::kSecurityLevelCount - 1);
        fingerprint->Mode = (block[kInterfaceByte] & kFingerprintSecure) != 0
                                ? TKYNData::kModeSecure
                                : TKYNData::kModeTransparent;
    }
}

void ReadUsbSettingsBlock(TUSB_Interface_Data& part, const TZeptSettingsBlock& block) {
    part.LayerCount = LayerCountOf(block);
    ReadRepeat(part.RepeatRate, part.RepeatDelay, block);
}

void ReadRs232SettingsBlock(TRS232_Interface_Data& part, const TZeptSettingsBlock& block) {
    part.LayerCount = LayerCountOf(block);
    ReadRepeat(part.RepeatRate, part.RepeatDelay, block);
    part.BaudRate = BaudRateOfCode(block[kInterfaceByte]);
    part.Parity = ParityOfDeviceCode(block[kParityByte]);
}

TPowerSettings PowerModuleSettings(const TPWRData& part) {
    TPowerSettings settings{};
    settings[kPowerFlagsByte] = static_cast<std::uint8_t>(
        (part.KeyClick ? kKeyClick : 0) | (part.LocalControl ? kLocalControl : 0) |
        (part.SoftSwitching ? kSoftSwitching : 0) |
        (part.RestoreOnPowerFail ? kRestoreOnPowerFail : 0));
    // A soft-switch delay outside 0 to 255 is clamped.
    settings[kPowerDelayByte] = ByteOf(part.SoftSwitchDelay);
    std::size_t at = kAccessCodeOffset;
    // Digits '1' to '8' are copied as the values 1 to 8 from byte 2 onward. Copying stops at the
    // first other character or when the array is full. For example, "1290" stores 1 and 2, and the
    // rest stays 0.
    for (const char c : part.AccessCode) {
        const int digit = c - '0';
        if (at == settings.size() || digit < kFirstDigit || digit > kLastDigit) {
            break;
        }
        settings[at++] = static_cast<std::uint8_t>(digit);
    }
    return settings;
}

void ReadPowerModuleSettings(TPWRData& part, const TPowerSettings& settings) {
    const std::uint8_t flags = settings[kPowerFlagsByte];
    part.KeyClick = (flags & kKeyClick) != 0;
    part.LocalControl = (flags & kLocalControl) != 0;
    part.SoftSwitching = (flags & kSoftSwitching) != 0;
    part.RestoreOnPowerFail = (flags & kRestoreOnPowerFail) != 0;
    part.SoftSwitchDelay = settings[kPowerDelayByte];
    part.AccessCode.clear();
    for (std::size_t at = kAccessCodeOffset; at < settings.size(); ++at) {
        // Reading stops at the first zero byte or at a byte beyond 0xCF. Every other byte becomes
        // '0' plus its value, so a 9 is read as '9' even though writing would never produce it.
        if (settings[at] == 0 || settings[at] > kLastCharacterByte) {
            break;
        }
        part.AccessCode.push_back(static_cast<char>('0' + settings[at]));
    }
}

TSerialSettings SerialSettings(const TRS232_Interface_Data& part) {
    // The serial settings are two bytes, the baud code followed by the parity code, as in
    // kWriteSerialSettings.
    return {BaudRateCode(part.BaudRate), DeviceParityCode(part.Parity)};
}

void ReadSerialSettings(TRS232_Interface_Data& part, const TSerialSettings& settings) {
    part.BaudRate = BaudRateOfCode(settings[0]);
    part.Parity = ParityOfDeviceCode(settings[1]);
}

}  // namespace zt
