#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

class TKYNData;
class TPS2_Interface_Data;
class TPWRData;
class TRS232_Interface_Data;
class TUSB_Interface_Data;

// The 20-byte settings block of a ZEPT keyboard: the interface settings, the layer count and
// the number of modules, sealed with a CRC-8 byte. It travels in two packets of ten bytes.
inline constexpr std::size_t kZeptSettingsSize = 20;
inline constexpr std::size_t kZeptSettingsPacket = 10;
using TZeptSettingsBlock = std::array<std::uint8_t, kZeptSettingsSize>;

namespace zept_settings {
inline constexpr std::size_t kInterfaceByte = 2;       // RS232 baud code; PS/2 with KYN: the module
inline constexpr std::size_t kParityByte = 4;          // RS232
inline constexpr std::size_t kInterCharDelayByte = 6;  // PS/2, in ms
inline constexpr std::size_t kDelayOffset = 8;         // 16-bit, ms
inline constexpr std::size_t kRateOffset = 10;         // 16-bit, ms
inline constexpr std::size_t kLayerCountByte = 13;
inline constexpr std::size_t kModuleCountByte = 18;
inline constexpr std::size_t kCrcByte = 19;

// PS/2 with the fingerprint module: its security level, and whether it is in secure mode.
inline constexpr std::uint8_t kSecurityLevelMask = 0x07;
inline constexpr std::uint8_t kFingerprintSecure = 0x10;
}  // namespace zept_settings

// The blocks of the interfaces, sealed. PS/2 carries the inter-character delay in ms (the
// part keeps tenths) and, with a fingerprint part, the module's settings; USB and RS232
// carry the macro repeat, which is first brought into range in the part itself; RS232 the
// baud rate and parity codes of the VANT2 block as well.
TZeptSettingsBlock Ps2SettingsBlock(const TPS2_Interface_Data& part, const TKYNData* fingerprint,
                                    std::size_t moduleCount);
TZeptSettingsBlock UsbSettingsBlock(TUSB_Interface_Data& part, std::size_t moduleCount);
TZeptSettingsBlock Rs232SettingsBlock(TRS232_Interface_Data& part, std::size_t moduleCount);

// All 0x00 or all 0xFF: a keyboard that never stored a block; the project keeps what it was
// created with.
bool ZeptSettingsBlockBlank(const TZeptSettingsBlock& block);
// The parts from a block a keyboard answered with; every value is brought into range.
void ReadPs2SettingsBlock(TPS2_Interface_Data& part, TKYNData* fingerprint,
                          const TZeptSettingsBlock& block);
void ReadUsbSettingsBlock(TUSB_Interface_Data& part, const TZeptSettingsBlock& block);
void ReadRs232SettingsBlock(TRS232_Interface_Data& part, const TZeptSettingsBlock& block);

// The power module's settings as its commands carry them: flags (bit 0 keyclick, bit 1 local
// control, bit 2 soft switching, bit 3 restore the channels after a power failure), the soft
// switch delay in ms, and the access code, one byte per digit with its value 1..8, unused
// bytes 0.
inline constexpr std::size_t kPowerSettingsSize = 10;
using TPowerSettings = std::array<std::uint8_t, kPowerSettingsSize>;
// The access code is taken while its characters are the digits 1 to 8.
TPowerSettings PowerModuleSettings(const TPWRData& part);
// The access code is one character per byte up to the first 0 byte, the byte's value added
// to the character '0' (a byte of 9 reads as "9"), at most eight. A byte too large for a
// character (above 0xCF) ends it too.
void ReadPowerModuleSettings(TPWRData& part, const TPowerSettings& settings);

// The power-module keyboard's serial port: baud rate code and parity code (the VANT2 block's
// codes).
using TSerialSettings = std::array<std::uint8_t, 2>;
TSerialSettings SerialSettings(const TRS232_Interface_Data& part);
void ReadSerialSettings(TRS232_Interface_Data& part, const TSerialSettings& settings);

}  // namespace zt
