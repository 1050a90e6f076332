#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

class TPS2_Interface_Data;
class TRS232_Interface_Data;
class TRS485_Interface_Data;
class TUSB_Interface_Data;
class TVANT2ProjectData;

// The 16-byte configuration block of a VANT2 keyboard or PYX2 reader: the interface
// settings, the reader tracks' flags, the fingerprint and touch-memory modes, sealed with a
// CRC-8 byte. The keyboard keeps it apart from its memory image.
inline constexpr std::size_t kVant2SettingsSize = 16;
using TVant2SettingsBlock = std::array<std::uint8_t, kVant2SettingsSize>;

namespace vant2_settings {
inline constexpr std::size_t kRateOffset = 2;   // 16-bit, ms
inline constexpr std::size_t kDelayOffset = 4;  // 16-bit, ms
inline constexpr std::size_t kInterfaceByte = 6;
inline constexpr std::size_t kFlagsByte = 7;
inline constexpr std::size_t kFirstTrackByte = 8;  // tracks 1, 2 and 3
inline constexpr std::size_t kTrackBytes = 3;
inline constexpr std::size_t kFingerprintByte = 11;
inline constexpr std::size_t kLedBlinkByte = 12;
inline constexpr std::size_t kTouchByte = 13;
inline constexpr std::size_t kCrcByte = 15;

// What an interface without a macro repeat sends.
inline constexpr std::uint16_t kDefaultRate = 40;
inline constexpr std::uint16_t kDefaultDelay = 250;
// The macro repeat the keyboards accept.
inline constexpr std::int32_t kMinRate = 33;
inline constexpr std::int32_t kMaxRate = 500;
inline constexpr std::int32_t kMinDelay = 250;
inline constexpr std::int32_t kMaxDelay = 1000;

// Flags byte.
inline constexpr std::uint8_t kLayerCountMask = 0x03;  // layer count - 1
inline constexpr std::uint8_t kKeyboardInterface = 0x04;
inline constexpr std::uint8_t kCustomAddress = 0x08;
inline constexpr std::uint8_t kUsbFlag = 0x10;

// Track bytes.
inline constexpr std::uint8_t kTrackEnable = 0x01;
inline constexpr std::uint8_t kTrackSentinels = 0x02;
inline constexpr std::uint8_t kTrackLrc = 0x04;

// Fingerprint byte.
inline constexpr std::uint8_t kSecurityLevelMask = 0x07;
inline constexpr std::uint8_t kTransparent = 0x08;

// Touch byte.
inline constexpr std::uint8_t kTouchOff = 0x01;
}  // namespace vant2_settings

// 16 zero bytes with the default macro repeat (rate 40, delay 250), not yet sealed.
TVant2SettingsBlock NewSettingsBlock();
// Stores the CRC byte over the bytes before it.
void SealSettingsBlock(TVant2SettingsBlock& block);
// Whether the CRC byte fits the bytes before it.
bool SettingsBlockIntact(const TVant2SettingsBlock& block);
// All bytes 0x00 or all 0xFF: a keyboard that has never stored a block.
bool SettingsBlockBlank(const TVant2SettingsBlock& block);

// The RS232 baud rate codes 0..9 (300 to 115200). A rate without a code is written as 9600,
// a code without a rate is read as 9600.
std::uint8_t BaudRateCode(std::int32_t baudRate);
std::int32_t BaudRateOfCode(std::uint8_t code);
// The keyboard numbers parities differently from the serial placements and the data sets
// (0 none, 1 mark, 2 space, 3 even, 4 odd); an unknown code is read as none.
std::uint8_t DeviceParityCode(std::int32_t parity);
std::int32_t ParityOfDeviceCode(std::uint8_t code);

// The RS232 line byte of a configuration block (keyboards and customer displays alike): the
// baud rate code in bits 0-3, the device's parity code in bits 4-6.
std::uint8_t SerialLineByte(std::int32_t baudRate, std::int32_t parity);
std::int32_t BaudRateOfLineByte(std::uint8_t lineByte);
std::int32_t ParityOfLineByte(std::uint8_t lineByte);

// Brings a macro repeat into what the keyboards accept: the rate into 33..500 ms (a smaller
// one becomes 33), the delay into 250..1000 ms.
void ClampMacroRepeat(std::int32_t& rate, std::int32_t& delay);

// The interface bytes of each interface, one pair each. Writing an interface with a macro
// repeat first brings the part's rate into 33..500 and its delay into 250..1000; reading
// does the same after taking them from the block.
void WritePs2Settings(const TPS2_Interface_Data& part, TVant2SettingsBlock& block);
void ReadPs2Settings(TPS2_Interface_Data& part, const TVant2SettingsBlock& block);
void WriteUsbSettings(TUSB_Interface_Data& part, TVant2SettingsBlock& block);
void ReadUsbSettings(TUSB_Interface_Data& part, const TVant2SettingsBlock& block);
void WriteRs232Settings(TRS232_Interface_Data& part, TVant2SettingsBlock& block);
void ReadRs232Settings(TRS232_Interface_Data& part, const TVant2SettingsBlock& block);
void WriteRs485Settings(TRS485_Interface_Data& part, TVant2SettingsBlock& block);
void ReadRs485Settings(TRS485_Interface_Data& part, const TVant2SettingsBlock& block);

// The bytes of the reader tracks, the fingerprint module and the touch-memory reader. A
// part the data set lacks leaves its bytes 0 and is not read.
void WriteModuleSettings(const TVANT2ProjectData& data, TVant2SettingsBlock& block);
void ReadModuleSettings(TVANT2ProjectData& data, const TVant2SettingsBlock& block);

// The bus address a keyboard takes from an address byte: 0 becomes 1, 255 becomes 254.
std::uint8_t ValidBusAddress(std::uint8_t address);

}  // namespace zt
