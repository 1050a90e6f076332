/*
 * Maps the display part's settings into the 16-byte configuration block and back.
 * DisplaySettingsBlock starts a fresh block with the character tables. The RS232 or USB write
 * function then adds the interface settings to the same block. Each read function takes its
 * settings back; the character tables are taken only when their index is in range.
 */
#include "comm/display/display_settings.h"

#include "model/dataInterfaces.h"
#include "model/dataVFD.h"

namespace zt {
namespace {

using namespace display_settings;

// The low byte of a setting, as the block holds it.
std::uint8_t LowByte(std::int32_t value) {
    // Only the low byte is kept; for example, 0x1A3 is stored as 0xA3.
    return static_cast<std::uint8_t>(value);
}

void ReadIndex(std::uint8_t byte, std::int32_t count, std::int32_t& setting) {
    // A byte equal to count or above leaves the setting as it was, as does any byte when count is
    // zero or negative.
    if (byte < count) {
        setting = byte;
    }
}

}  // namespace

TVant2SettingsBlock DisplaySettingsBlock(const TVFDData& display) {
    TVant2SettingsBlock block = NewSettingsBlock();
    block[kCharacterSetByte] = LowByte(display.FontSet);
    block[kCodePageByte] = LowByte(display.CodePage);
    return block;
}

void ReadDisplayCharacterTables(TVFDData& display, const TVant2SettingsBlock& block) {
    ReadIndex(block[kCharacterSetByte], TVFDData::kFontSetCount, display.FontSet);
    ReadIndex(block[kCodePageByte], TVFDData::kCodePageCount, display.CodePage);
}

void WriteDisplayRs232Settings(const TRS232_Interface_Data& part, TVant2SettingsBlock& block) {
    // Baud rate and parity share this one byte and are read back from it separately.
    block[kLineByte] = SerialLineByte(part.BaudRate, part.Parity);
}

void ReadDisplayRs232Settings(TRS232_Interface_Data& part, const TVant2SettingsBlock& block) {
    part.BaudRate = BaudRateOfLineByte(block[kLineByte]);
    part.Parity = ParityOfLineByte(block[kLineByte]);
}

void WriteDisplayUsbSettings(const TVFDData& display, TVant2SettingsBlock& block) {
    // Only sets the flag; COM-port mode relies on the bit being clear in the block it is given.
    if (display.InterfaceMode == TVFDData::kInterfaceHid) {
        block[kFlagsByte] |= kHidInterface;
    }
}

void ReadDisplayUsbSettings(TVFDData& display, const TVant2SettingsBlock& block) {
    // Any block without the HID bit reads as COM-port mode.
    display.InterfaceMode = (block[kFlagsByte] & kHidInterface) != 0 ? TVFDData::kInterfaceHid
                                                                     : TVFDData::kInterfaceComPort;
}

}  // namespace zt
