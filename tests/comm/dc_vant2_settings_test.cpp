// The configuration block of the VANT2 keyboards, byte by byte.

#include "comm/vant2/dc_vant2_settings.h"

#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "comm/vant2/dc_vant2.h"
#include "comm/device_busy.h"
#include "link_fixture.h"
#include "model/projectDataSets.h"

namespace zt {
namespace {

// The tests address the block's bytes by their offsets in the keyboard's layout: 2 rate and
// 4 delay (16-bit), 6 the interface byte, 7 flags, 8-10 the tracks, 11 the fingerprint module,
// 12 the LED blink, 13 the touch reader, 15 the CRC.

TEST(Vant2SettingsTest, SerialSettingsTravelAsBaudAndParityCodes) {
    TRS232_Interface_Data serial;
    serial.BaudRate = 9600;
    serial.Parity = kParityEven;
    TVant2SettingsBlock block = NewSettingsBlock();
    WriteRs232Settings(serial, block);
    // 0x35 is parity code 3 in the high nibble and rate code 5 (9600) in the low nibble.
    EXPECT_EQ(block[6], 0x35);

    TRS232_Interface_Data read;
    // Zeroed first, so the check shows that the rate came from the block.
    read.BaudRate = 0;
    ReadRs232Settings(read, block);
    EXPECT_EQ(read.BaudRate, 9600);
    EXPECT_EQ(read.Parity, kParityEven);

    const std::int32_t rates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    for (std::uint8_t code = 0; code < std::size(rates); ++code) {
        EXPECT_EQ(BaudRateCode(rates[code]), code);
        EXPECT_EQ(BaudRateOfCode(code), rates[code]);
    }
    // A rate without a code of its own takes 9600's code 5, and a code past the table reads back
    // as 9600.
    EXPECT_EQ(BaudRateCode(14400), 5);
    EXPECT_EQ(BaudRateOfCode(12), 9600);

    // The keyboard's parity numbering differs from the serial placements'.
    const std::pair<std::int32_t, std::uint8_t> parities[] = {
        {kParityNone, 0}, {kParityMark, 1}, {kParitySpace, 2}, {kParityEven, 3}, {kParityOdd, 4}};
    for (const auto& [parity, code] : parities) {
        EXPECT_EQ(DeviceParityCode(parity), code);
        EXPECT_EQ(ParityOfDeviceCode(code), parity);
    }
    // An unknown device code reads as no parity.
    EXPECT_EQ(ParityOfDeviceCode(7), kParityNone);
}

TEST(Vant2SettingsTest, MacroRepeatIsBroughtIntoRangeInTheDataSetBothWays) {
    TUSB_Interface_Data usb;
    usb.RepeatRate = 20;
    usb.RepeatDelay = 2000;
    TVant2SettingsBlock block = NewSettingsBlock();
    WriteUsbSettings(usb, block);
    // Writing clamps the data set itself, raising the rate from 20 to 33 and lowering the delay
    // from 2000 to 1000, and the block carries the clamped values.
    EXPECT_EQ(usb.RepeatRate, 33);
    EXPECT_EQ(usb.RepeatDelay, 1000);
    EXPECT_EQ(block[2], 33);
    EXPECT_EQ(block[4] | (block[5] << 8), 1000);

    block[2] = 0xE8;  // 1000
    block[3] = 0x03;
    block[4] = 10;
    block[5] = 0;
    ReadUsbSettings(usb, block);
    // Reading clamps as well: a rate of 1000 comes down to 500 and a delay of 10 goes up to 250.
    EXPECT_EQ(usb.RepeatRate, 500);
    EXPECT_EQ(usb.RepeatDelay, 250);
}

TEST(Vant2SettingsTest, FlagsByteCarriesLayersInterfaceKindAndAddressChoice) {
    TVant2SettingsBlock block = NewSettingsBlock();
    TPS2_Interface_Data ps2;
    ps2.LayerCount = 2;
    ps2.InterCharDelay = 48;
    WritePs2Settings(ps2, block);
    EXPECT_EQ(block[6], 48);
    // 0x05 is the layer count minus one (1) plus the keyboard-kind bit 0x04.
    EXPECT_EQ(block[7], 0x05);

    TUSB_Interface_Data usb;
    usb.LayerCount = 3;
    usb.Mode = TUSB_Interface_Data::kModeHid;
    WriteUsbSettings(usb, block);
    // The same block is reused, so the USB write overwrites the 48 that the PS/2 write left in
    // byte 6.
    EXPECT_EQ(block[6], 0);
    // 0x16 is the layer count minus one (2), plus the keyboard bit 0x04 and the HID bit 0x10.
    EXPECT_EQ(block[7], 0x16);

    TRS485_Interface_Data bus;
    bus.LayerCount = 1;
    bus.Address = 17;
    bus.DefaultAddress = false;
    bus.LedBlinkPeriod = 3;
    WriteRs485Settings(bus, block);
    // Byte 6 holds the bus address, and 0x08 in the flags marks it as a custom one.
    EXPECT_EQ(block[6], 17);
    EXPECT_EQ(block[7], 0x08);  // no interface-kind bit on RS485
    EXPECT_EQ(block[12], 3);
    bus.DefaultAddress = true;
    WriteRs485Settings(bus, block);
    EXPECT_EQ(block[7], 0x00);
}

TEST(Vant2SettingsTest, BusAddressReadBackIsAlwaysOneTheBusCanUse) {
    // A stored 0 reads as 1 and 255 reads as 254, while 17 stays as it is.
    const std::pair<std::uint8_t, std::uint8_t> addresses[] = {{0, 1}, {255, 254}, {17, 17}};
    for (const auto& [stored, used] : addresses) {
        TVant2SettingsBlock block = NewSettingsBlock();
        block[6] = stored;
        // The custom-address bit plus layer bits of 1 read back as two layers.
        block[7] = 0x08 | 1;
        TRS485_Interface_Data bus;
        ReadRs485Settings(bus, block);
        EXPECT_EQ(bus.Address, used);
        EXPECT_FALSE(bus.DefaultAddress);
        EXPECT_EQ(bus.LayerCount, 2);
    }
    TVant2SettingsBlock plain = NewSettingsBlock();
    TRS485_Interface_Data bus;
    bus.DefaultAddress = false;
    // Without the 0x08 bit the address is taken to be the default.
    ReadRs485Settings(bus, plain);
    EXPECT_TRUE(bus.DefaultAddress);
}

TEST(Vant2SettingsTest, ReaderFlagsCountOnlyWithTheFlagBeforeThem) {
    TVANT2_PS2_TouchKBD32ProjectData data;
    auto& tracks = data.MSR()->Tracks;
    // Track 1 keeps all three flags.
    tracks[1].Enabled = false;    // sentinels and LRC still set
    tracks[2].Sentinels = false;  // LRC still set
    data.Touch()->Mode = TTouchData::kModeSecure;
    TVant2SettingsBlock block = NewSettingsBlock();
    WriteModuleSettings(data, block);
    // Bit 0x01 means enabled, 0x02 sentinels and 0x04 LRC, and each bit is written only when the
    // one below it is set. So disabled track 1 gives 0x00, and track 2 without sentinels gives
    // 0x01.
    EXPECT_EQ(block[8], 0x07);
    EXPECT_EQ(block[9], 0x00);
    EXPECT_EQ(block[10], 0x01);
    // Byte 13 is 1 only when the touch reader is off, so secure mode writes 0.
    EXPECT_EQ(block[13], 0x00);

    // Read back, each bit stands for itself.
    block[9] = 0x04;
    block[13] = 0x01;
    ReadModuleSettings(data, block);
    EXPECT_FALSE(tracks[1].Enabled);
    EXPECT_FALSE(tracks[1].Sentinels);
    // On reading, an LRC bit on its own is kept even though the track is disabled.
    EXPECT_TRUE(tracks[1].LRC);
    EXPECT_EQ(data.Touch()->Mode, TTouchData::kModeOff);
}

TEST(Vant2SettingsTest, PartsTheDataSetLacksLeaveTheirBytesZeroAndTheBlockSealed) {
    testing::LinkWorld world;
    DeviceBusy busy;
    const CommunicationServices services{world.ui, world.clock, world.options, busy, {}};
    TVant2_PS2_CommunicationLayer ps2Layer(nullptr, services);
    TVANT2_RS485_KBD065ProjectData data;  // no PS/2, reader, fingerprint or touch part
    TVant2SettingsBlock block = NewSettingsBlock();
    // The PS/2 layer accepts an RS485 data set. Having no PS/2 part, the block takes rate 40 and
    // delay 250, the values used for no macro repeat.
    EXPECT_EQ(ps2Layer.WriteSettings(data, block), rc::kOk);
    WriteModuleSettings(data, block);
    EXPECT_EQ(block[2], 40);
    EXPECT_EQ(block[4], 250);
    for (std::size_t i = 8; i <= 13; ++i) {
        EXPECT_EQ(block[i], 0) << i;
    }
    for (std::size_t i = 6; i <= 7; ++i) {
        EXPECT_EQ(block[i], 0) << i;
    }
    SealSettingsBlock(block);
    // Sealing puts the CRC in byte 15; after that, flipping one bit of byte 3 fails the integrity
    // check.
    EXPECT_TRUE(SettingsBlockIntact(block));
    EXPECT_FALSE(SettingsBlockBlank(block));
    block[3] ^= 1;
    EXPECT_FALSE(SettingsBlockIntact(block));
}

}  // namespace
}  // namespace zt
