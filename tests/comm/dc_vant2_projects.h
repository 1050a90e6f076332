/*
 * Builds one filled VANT2 keyboard project for each interface and reduces any project to the image
 * and settings block the device would hold, so tests can compare what was sent with what came
 * back. ProjectOf and DataClassOf choose, by interface, the maker of the filled project and the
 * maker of an empty data set of the same class. ContentOf copies the data into a new set made by
 * the row, compiles it with the layer's compiler and builds a sealed settings block from it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comm/vant2/dc_vant2.h"
#include "compilers/zeptImageAssembly.h"
#include "dc_vant2_rig.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "support/key_sequences.h"

namespace zt::testing {

// Returns a reference into the data set's key matrix, so Fill edits the project itself; no range
// check is made here.
inline TKeyLayer& KeyLayer(TVANT2ProjectData& data, std::size_t key, std::size_t layer) {
    return data.KeyMatrix()->GetKey(key)->Layers[layer];
}

// A project of each interface with something in every part the device carries: keys on two
// layers or more, reader tracks with their flags, and interface settings away from their
// defaults.
inline std::unique_ptr<TAbstractRootDataList> Ps2Project() {
    auto data = std::make_unique<TVANT2_PS2_TouchKBD32ProjectData>();
    // Two layers on a keyboard interface give flags byte 0x05, and the delay of 48 goes to the
    // interface byte as 0x30.
    data->PS2()->LayerCount = 2;
    data->PS2()->InterCharDelay = 48;
    Fill(KeyLayer(*data, 0, 0).Down, {Click(kKeyA)});
    Fill(KeyLayer(*data, 0, 1).Down, {Click(kKeyB)});
    Fill(KeyLayer(*data, 5, 0).Down, {Down(kKeyEnter)});
    Fill(KeyLayer(*data, 5, 0).Up, {Up(kKeyEnter)});
    // Key 1 becomes the shift key to layer 1.
    data->KeyMatrix()->GetKey(1)->KeyType = kKeyTypeShiftLayer0 + 1;
    TMSRData& reader = *data->MSR();
    Fill(reader.Tracks[0].Header, {Click(kKeyB)});
    // Index 1 disabled and index 2 without LRC make the track bytes 0x07, 0x00 and 0x03.
    reader.Tracks[1].Enabled = false;
    reader.Tracks[2].LRC = false;
    return data;
}

inline std::unique_ptr<TAbstractRootDataList> UsbProject() {
    auto data = std::make_unique<TVANT2_USB_KBD64ProjectData>();
    TUSB_Interface_Data& usb = *data->USB();
    // Three layers in HID mode give flags byte 0x16; the rate 60 and the delay 500 travel
    // little-endian as 3C 00 and F4 01.
    usb.LayerCount = 3;
    usb.RepeatRate = 60;
    usb.RepeatDelay = 500;
    usb.Mode = TUSB_Interface_Data::kModeHid;
    Fill(KeyLayer(*data, 0, 0).Down, {Down(kKeyA), Down(kKeyB), Up(kKeyB), Up(kKeyA)});
    Fill(KeyLayer(*data, 0, 2).Down, {Click(kKeyEnter)});
    data->KeyMatrix()->GetKey(2)->KeyType = kKeyTypeLockLayer0 + 2;
    data->KeyMatrix()->GetKey(3)->KeyType = kKeyTypeLockLayer0 + 1;
    data->KeyMatrix()->GetKey(4)->KeyType = kKeyTypeLockLayer0;
    Fill(data->MSR()->Tracks[0].Terminator, {Click(kKeyEnter)});
    // Without sentinels the LRC flag no longer counts, so the third track byte is 0x01.
    data->MSR()->Tracks[2].Sentinels = false;
    return data;
}

inline std::unique_ptr<TAbstractRootDataList> Rs232Project() {
    auto data = std::make_unique<TVANT2_RS232_KBD32ProjectData>();
    TRS232_Interface_Data& serial = *data->RS232();
    serial.LayerCount = 2;
    serial.RepeatRate = 100;
    serial.RepeatDelay = 750;
    // Rate code 6 for 19200 and parity code 3 for even parity combine into interface byte 0x36.
    serial.BaudRate = 19200;
    serial.Parity = kParityEven;
    Fill(KeyLayer(*data, 0, 0).Down, {Char('a'), Char('b'), Char('!')});
    Fill(KeyLayer(*data, 0, 1).Down, {Char('Z')});
    data->KeyMatrix()->GetKey(7)->KeyType = kKeyTypeShiftLayer0 + 1;
    Fill(data->MSR()->Tracks[1].Header, {Char('%')});
    data->MSR()->Tracks[0].Enabled = false;
    return data;
}

inline std::unique_ptr<TAbstractRootDataList> Rs485Project() {
    auto data = std::make_unique<TVANT2_RS485_KBD065ProjectData>();
    TRS485_Interface_Data& bus = *data->RS485();
    bus.LayerCount = 2;
    // Address 17 with DefaultAddress off puts 0x11 in the interface byte and turns flags byte 0x01
    // into 0x09.
    bus.Address = 17;
    bus.DefaultAddress = false;
    bus.LedBlinkPeriod = 3;
    bus.RepeatRate = 250;
    bus.RepeatDelay = 300;
    Fill(KeyLayer(*data, 0, 0).Down, {Char('1'), Char('2')});
    Fill(KeyLayer(*data, 64, 1).Down, {Char('x')});
    data->KeyMatrix()->GetKey(3)->KeyType = kKeyTypeShiftLayer0 + 1;
    return data;
}

using ProjectMaker = std::unique_ptr<TAbstractRootDataList> (*)();

// The Rs485 case only breaks, so the return after the switch serves it and any value outside the
// enumerators, and every path returns a maker.
inline ProjectMaker ProjectOf(Interface wire) {
    switch (wire) {
        case Interface::Ps2:
            return &Ps2Project;
        case Interface::Usb:
            return &UsbProject;
        case Interface::Rs232:
            return &Rs232Project;
        case Interface::Rs485:
            break;
    }
    return &Rs485Project;
}

// An empty data set of the same class as the interface's project.
inline DataSetRow::Create DataClassOf(Interface wire) {
    switch (wire) {
        case Interface::Ps2:
            return &MakeData<TVANT2_PS2_TouchKBD32ProjectData>;
        case Interface::Usb:
            return &MakeData<TVANT2_USB_KBD64ProjectData>;
        case Interface::Rs232:
            return &MakeData<TVANT2_RS232_KBD32ProjectData>;
        case Interface::Rs485:
            break;
    }
    return &MakeData<TVANT2_RS485_KBD065ProjectData>;
}

// What the device holds of a project: its image and its configuration block, computed by the
// layer from a copy of the data.
struct DeviceContent {
    std::vector<std::uint8_t> image;
    TVant2SettingsBlock block{};
};

inline DeviceContent ContentOf(TVant2Abstract_CommunicationLayer& layer, DataSetRow& row,
                               const TAbstractRootDataList& data) {
    // Works on a fresh copy because writing the settings can clamp values, such as the macro
    // repeat, in the data set itself; the caller's project stays as it was.
    std::unique_ptr<TAbstractRootDataList> copy = row.CreateProjectData();
    copy->AssignFrom(data);
    // Throws std::bad_cast if the row's class is not VANT2 project data.
    auto& vant2 = dynamic_cast<TVANT2ProjectData&>(*copy);
    DeviceContent content;
    TErrorManager messages;
    content.image = CompileVant2Image(layer.GetCompiler(), vant2, messages);
    content.block = NewSettingsBlock();
    // Interface bytes come first, then the reader, fingerprint and touch bytes; the seal comes
    // last so that its CRC covers everything written before it.
    layer.WriteSettings(vant2, content.block);
    WriteModuleSettings(vant2, content.block);
    SealSettingsBlock(content.block);
    return content;
}

}  // namespace zt::testing
