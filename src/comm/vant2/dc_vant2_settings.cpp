/*
 * Converts between the 16-byte VANT2 settings block and the project's interface and module data. A
 * writer starts from NewSettingsBlock, fills its bytes, and calls SealSettingsBlock last, which
 * stores the CRC-8 at byte 15. The readers do not check the CRC or blankness themselves;
 * SettingsBlockIntact and SettingsBlockBlank are the separate checks for that. Each interface
 * writer sets bytes 6 and 7, and all but PS/2 also write the repeat words at 2-5. The module
 * writer owns bytes 8-11 and 13. Macro repeats are clamped both when written and when read, so the
 * data set ends up holding what the device accepts.
 */
#include "comm/vant2/dc_vant2_settings.h"

#include <algorithm>
#include <span>

#include "model/checksums.h"
#include "model/dataInterfaces.h"
#include "model/projectData.h"

namespace zt {
namespace {

using namespace vant2_settings;

// The initial CRC value. Sealing and checking must start from the same value, or every stored
// block would fail the check.
constexpr std::uint8_t kCrcStart = 0xFF;
// A rate's index in this array is its device code, from 0 for 300 up to 9 for 115200. Reordering
// the array would make stored codes read as other rates.
constexpr std::array<std::int32_t, 10> kBaudRates{300,  600,   1200,  2400,  4800,
                                                  9600, 19200, 38400, 57600, 115200};
// The index of 9600 in kBaudRates, used as the fallback in both directions.
constexpr std::uint8_t kBaud9600 = 5;
// Bits 0-3 of the line byte. Codes 10-15 fit the mask but have no rate, so they read as 9600.
constexpr std::uint8_t kBaudCodeMask = 0x0F;
// The parity code starts at bit 4. The three-bit mask ignores bit 7, and codes 5-7 read as none.
constexpr int kParityShift = 4;
constexpr std::uint8_t kParityCodeMask = 0x07;

// The device's own parity numbering, which differs from the data sets' kParity values. The two
// switch functions below translate between them.
enum DeviceParity : std::uint8_t { kNone = 0, kMark = 1, kSpace = 2, kEven = 3, kOdd = 4 };

// Stores the value little-endian, low byte first: 250 becomes 0xFA then 0x00. Bits above 16 are
// dropped, which is why WriteRepeat clamps before storing.
void PutU16(TVant2SettingsBlock& block, std::size_t offset, std::int32_t value) {
    block[offset] = static_cast<std::uint8_t>(value);
    block[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Reads back the little-endian pair, giving 0..65535.
std::int32_t GetU16(const TVant2SettingsBlock& block, std::size_t offset) {
    return block[offset] | (block[offset + 1] << 8);
}

// Clamps the part's own fields through the references before storing them. The data set therefore
// learns what the device will hold: a rate of 20 is stored as 33 and becomes 33 in the part.
void WriteRepeat(std::int32_t& rate, std::int32_t& delay, TVant2SettingsBlock& block) {
    ClampMacroRepeat(rate, delay);
    PutU16(block, kRateOffset, rate);
    PutU16(block, kDelayOffset, delay);
}

// Clamping after reading keeps the result in range even for foreign blocks. For example, bytes 00
// 00 give a rate of 0, which becomes 33.
void ReadRepeat(std::int32_t& rate, std::int32_t& delay, const TVant2SettingsBlock& block) {
    rate = GetU16(block, kRateOffset);
    delay = GetU16(block, kDelayOffset);
    ClampMacroRepeat(rate, delay);
}

// Layer counts 1..4 are stored as 0..3, so a count of 3 gives bits 2. Only two bits survive the
// mask.
std::uint8_t LayerBits(std::int32_t layerCount) {
    return static_cast<std::uint8_t>((layerCount - 1) & kLayerCountMask);
}

// The inverse of LayerBits; the result is always 1..4.
std::int32_t LayerCountOf(const TVant2SettingsBlock& block) {
    return (block[kFlagsByte] & kLayerCountMask) + 1;
}

// Example: with Enabled and LRC set but Sentinels clear, the result is only kTrackEnable, 0x01.
std::uint8_t TrackByte(const TMSR_TrackData& track) {
    // Each flag counts only with the one before it: sentinels of a track that is not sent,
    // or a check character without its sentinels, mean nothing to the reader.
    std::uint8_t value = 0;
    if (track.Enabled) {
        value |= kTrackEnable;
        if (track.Sentinels) {
            value |= kTrackSentinels;
            if (track.LRC) {
                value |= kTrackLrc;
            }
        }
    }
    return value;
}

}  // namespace

// std::clamp needs min <= max, which the constants keep (33 <= 500 and 250 <= 1000).
void ClampMacroRepeat(std::int32_t& rate, std::int32_t& delay) {
    rate = std::clamp(rate, kMinRate, kMaxRate);
    delay = std::clamp(delay, kMinDelay, kMaxDelay);
}

// Value-initialisation zeroes all 16 bytes. PS/2, which never writes the repeat words, keeps 40
// and 250 here.
TVant2SettingsBlock NewSettingsBlock() {
    TVant2SettingsBlock block{};
    PutU16(block, kRateOffset, kDefaultRate);
    PutU16(block, kDelayOffset, kDefaultDelay);
    return block;
}

// The CRC covers bytes 0-14 and is stored at byte 15. It must be the last step, because any byte
// changed afterwards makes SettingsBlockIntact fail.
void SealSettingsBlock(TVant2SettingsBlock& block) {
    block[kCrcByte] = Crc8(kCrcStart, std::span(block).first(kCrcByte));
}

// Runs the CRC over all 16 bytes, the stored seal included, and accepts the block when the result
// is 0.
bool SettingsBlockIntact(const TVant2SettingsBlock& block) {
    return Crc8(kCrcStart, block) == 0;
}

// One pass for each fill value. A block with even one differing byte is not blank, whether or not
// its CRC holds.
bool SettingsBlockBlank(const TVant2SettingsBlock& block) {
    const auto all = [&block](std::uint8_t value) {
        return std::all_of(block.begin(), block.end(),
                           [value](std::uint8_t b) { return b == value; });
    };
    return all(0x00) || all(0xFF);
}

// A linear search whose index is the code: 19200 gives 6. A rate not in the table, such as 14400,
// gives 5, that is 9600.
std::uint8_t BaudRateCode(std::int32_t baudRate) {
    const auto found = std::find(kBaudRates.begin(), kBaudRates.end(), baudRate);
    return found == kBaudRates.end() ? kBaud9600
                                     : static_cast<std::uint8_t>(found - kBaudRates.begin());
}

// Codes 10 and above read as 9600.
std::int32_t BaudRateOfCode(std::uint8_t code) {
    return code < kBaudRates.size() ? kBaudRates[code] : kBaudRates[kBaud9600];
}

// Example: kParityEven gives device code 3. Any value not listed gives 0, none.
std::uint8_t DeviceParityCode(std::int32_t parity) {
    switch (parity) {
        case kParityOdd:
            return kOdd;
        case kParityEven:
            return kEven;
        case kParityMark:
            return kMark;
        case kParitySpace:
            return kSpace;
        default:
            return kNone;
    }
}

// Codes 0 and 5-7 all give kParityNone.
std::int32_t ParityOfDeviceCode(std::uint8_t code) {
    switch (code) {
        case kMark:
            return kParityMark;
        case kSpace:
            return kParitySpace;
        case kEven:
            return kParityEven;
        case kOdd:
            return kParityOdd;
        default:
            return kParityNone;
    }
}

// Example: 19200 with even parity gives 6 | (3 << 4) = 0x36.
std::uint8_t SerialLineByte(std::int32_t baudRate, std::int32_t parity) {
    return static_cast<std::uint8_t>(BaudRateCode(baudRate) |
                                     (DeviceParityCode(parity) << kParityShift));
}

// The mask strips the parity bits: 0x36 gives code 6, which is 19200.
std::int32_t BaudRateOfLineByte(std::uint8_t lineByte) {
    return BaudRateOfCode(lineByte & kBaudCodeMask);
}

// 0x36 >> 4 is 3, which is even. The mask drops bit 7.
std::int32_t ParityOfLineByte(std::uint8_t lineByte) {
    return ParityOfDeviceCode((lineByte >> kParityShift) & kParityCodeMask);
}

// Only 0 and 0xFF are changed; every other byte passes through unchanged.
std::uint8_t ValidBusAddress(std::uint8_t address) {
    return address == 0 ? 1 : address == 0xFF ? 0xFE : address;
}

// Writes no repeat words, so bytes 2-5 keep what the block already held. The delay is clamped into
// a byte: 300 becomes 255 and -5 becomes 0. The flags byte is assigned whole, which clears every
// other flag.
void WritePs2Settings(const TPS2_Interface_Data& part, TVant2SettingsBlock& block) {
    block[kInterfaceByte] = static_cast<std::uint8_t>(std::clamp(part.InterCharDelay, 0, 0xFF));
    block[kFlagsByte] = LayerBits(part.LayerCount) | kKeyboardInterface;
}

// No clamp is needed, since the byte is already 0..255.
void ReadPs2Settings(TPS2_Interface_Data& part, const TVant2SettingsBlock& block) {
    part.InterCharDelay = block[kInterfaceByte];
    part.LayerCount = LayerCountOf(block);
}

// The part is non-const because WriteRepeat clamps its repeat fields in place. Any non-zero Mode
// sets kUsbFlag, and the interface byte is fixed at 0.
void WriteUsbSettings(TUSB_Interface_Data& part, TVant2SettingsBlock& block) {
    WriteRepeat(part.RepeatRate, part.RepeatDelay, block);
    block[kInterfaceByte] = 0;
    block[kFlagsByte] =
        LayerBits(part.LayerCount) | kKeyboardInterface | (part.Mode != 0 ? kUsbFlag : 0);
}

// Only two modes come back: flag set gives HID, flag clear gives keyboard.
void ReadUsbSettings(TUSB_Interface_Data& part, const TVant2SettingsBlock& block) {
    ReadRepeat(part.RepeatRate, part.RepeatDelay, block);
    part.LayerCount = LayerCountOf(block);
    part.Mode = (block[kFlagsByte] & kUsbFlag) != 0 ? TUSB_Interface_Data::kModeHid
                                                    : TUSB_Interface_Data::kModeKeyboard;
}

// The interface byte carries the baud and parity through SerialLineByte, so an unlisted rate goes
// to the device as 9600.
void WriteRs232Settings(TRS232_Interface_Data& part, TVant2SettingsBlock& block) {
    WriteRepeat(part.RepeatRate, part.RepeatDelay, block);
    block[kInterfaceByte] = SerialLineByte(part.BaudRate, part.Parity);
    block[kFlagsByte] = LayerBits(part.LayerCount) | kKeyboardInterface;
}

// Baud and parity come from the same interface byte, and unknown codes read as 9600 and none.
void ReadRs232Settings(TRS232_Interface_Data& part, const TVant2SettingsBlock& block) {
    ReadRepeat(part.RepeatRate, part.RepeatDelay, block);
    part.LayerCount = LayerCountOf(block);
    part.BaudRate = BaudRateOfLineByte(block[kInterfaceByte]);
    part.Parity = ParityOfLineByte(block[kInterfaceByte]);
}

// The only writer that leaves kKeyboardInterface clear and writes byte 12. The address is stored
// as given; only the reader passes it through ValidBusAddress. kCustomAddress is set when
// DefaultAddress is false.
void WriteRs485Settings(TRS485_Interface_Data& part, TVant2SettingsBlock& block) {
    WriteRepeat(part.RepeatRate, part.RepeatDelay, block);
    block[kInterfaceByte] = part.Address;
    block[kFlagsByte] = LayerBits(part.LayerCount) | (part.DefaultAddress ? 0 : kCustomAddress);
    block[kLedBlinkByte] = part.LedBlinkPeriod;
}

// A stored address of 0 reads as 1 and 0xFF as 254. DefaultAddress is true when kCustomAddress is
// clear.
void ReadRs485Settings(TRS485_Interface_Data& part, const TVant2SettingsBlock& block) {
    ReadRepeat(part.RepeatRate, part.RepeatDelay, block);
    part.LayerCount = LayerCountOf(block);
    part.Address = ValidBusAddress(block[kInterfaceByte]);
    part.DefaultAddress = (block[kFlagsByte] & kCustomAddress) == 0;
    part.LedBlinkPeriod = block[kLedBlinkByte];
}

// Touches only bytes 8-11 and 13, so it can run before or after any interface writer. The security
// level is clamped to 0..kSecurityLevelCount-1 and kTransparent is ORed in beside it.
void WriteModuleSettings(const TVANT2ProjectData& data, TVant2SettingsBlock& block) {
    if (const TMSRData* reader = data.MSR()) {
        for (std::size_t track = 0; track < kTrackBytes; ++track) {
            block[kFirstTrackByte + track] = TrackByte(reader->Tracks[track]);
        }
    }
    if (const TKYNData* fingerprint = data.KYN()) {
        const auto level = static_cast<std::uint8_t>(
            std::clamp(fingerprint->SecurityLevel, 0, TKYNData::kSecurityLevelCount - 1));
        block[kFingerprintByte] =
            level | (fingerprint->Mode == TKYNData::kModeTransparent ? kTransparent : 0);
    }
    if (const TTouchData* touch = data.Touch()) {
        block[kTouchByte] = touch->Mode == TTouchData::kModeOff ? kTouchOff : 0;
    }
}

// The security level takes the low three bits and is then capped at kSecurityLevelCount-1. A set
// touch bit 0 reads as off, and anything else as secure.
void ReadModuleSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block) {
    if (TMSRData* reader = data.MSR()) {
        for (std::size_t track = 0; track < kTrackBytes; ++track) {
            const std::uint8_t value = block[kFirstTrackByte + track];
            TMSR_TrackData& flags = reader->Tracks[track];
            flags.Enabled = (value & kTrackEnable) != 0;
            flags.Sentinels = (value & kTrackSentinels) != 0;
            flags.LRC = (value & kTrackLrc) != 0;
        }
    }
    if (TKYNData* fingerprint = data.KYN()) {
        fingerprint->SecurityLevel = std::min<std::int32_t>(
            block[kFingerprintByte] & kSecurityLevelMask, TKYNData::kSecurityLevelCount - 1);
        fingerprint->Mode = (block[kFingerprintByte] & kTransparent) != 0
                                ? TKYNData::kModeTransparent
                                : TKYNData::kModeSecure;
    }
    if (TTouchData* touch = data.Touch()) {
        touch->Mode =
            (block[kTouchByte] & kTouchOff) != 0 ? TTouchData::kModeOff : TTouchData::kModeSecure;
    }
}

}  // namespace zt
