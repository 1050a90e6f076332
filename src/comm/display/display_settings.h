#pragma once

#include <cstddef>
#include <cstdint>

#include "comm/vant2/dc_vant2_settings.h"

namespace zt {

class TRS232_Interface_Data;
class TVFDData;

// The 16-byte configuration block of a customer display: the layout of the keyboards' block
// (macro repeat 40 and 250 at bytes 2-5, which the display keeps as they are, and the CRC-8 at
// byte 15), with the line settings of its interface at bytes 6 and 7 and its character tables
// at bytes 13 and 14.
namespace display_settings {
inline constexpr std::size_t kLineByte = vant2_settings::kInterfaceByte;  // RS232
inline constexpr std::size_t kFlagsByte = vant2_settings::kFlagsByte;     // USB
inline constexpr std::uint8_t kHidInterface = vant2_settings::kUsbFlag;
inline constexpr std::size_t kCharacterSetByte = 13;
inline constexpr std::size_t kCodePageByte = 14;
}  // namespace display_settings

// A new block with the display part's character set and code page, not yet sealed.
TVant2SettingsBlock DisplaySettingsBlock(const TVFDData& display);
// Takes the character set and the code page from the block; a byte that names no table the
// display part knows leaves that setting as it was.
void ReadDisplayCharacterTables(TVFDData& display, const TVant2SettingsBlock& block);

// RS232 displays: the baud rate and parity of the RS232 part.
void WriteDisplayRs232Settings(const TRS232_Interface_Data& part, TVant2SettingsBlock& block);
void ReadDisplayRs232Settings(TRS232_Interface_Data& part, const TVant2SettingsBlock& block);

// USB displays: whether the display talks HID or emulates a COM port.
void WriteDisplayUsbSettings(const TVFDData& display, TVant2SettingsBlock& block);
void ReadDisplayUsbSettings(TVFDData& display, const TVant2SettingsBlock& block);

}  // namespace zt
