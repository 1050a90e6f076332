/*
 * Builds the projects that are compared against stored fixture .hex files, one builder per entry,
 * each returning a filled data set of a fixed type. Builders fill key layers through Fill and the
 * element helpers, set key types, shapes and layer options, then regenerate captions; most also
 * fill reader tracks, and one fills touch-memory users. FixtureProjects pairs each builder with
 * its file, its Encoding, a flag set only for the ZEPT entry, a builder of the empty data set and,
 * for ZEPT, a module list.
 */
#include "fixtureProjects.h"

#include "model/ContentManagement.h"
#include "model/KeyConsts.h"
#include "model/dataPWR.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "model/zeptProjectData.h"
#include "sequenceHelpers.h"

namespace zt::testing {
namespace {

// Dereferences GetKey without a check, so the index must be below KeyCount.
TContainerAbstractKey& Key(TKeyMatrixData& matrix, std::size_t index) {
    return *matrix.GetKey(index);
}

// Called after the content is filled, so each stored caption is what MakeCaption gives for the
// finished key.
void MakeCaptions(TKeyMatrixData& matrix) {
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        matrix.GetKey(i)->Caption = matrix.GetKey(i)->MakeCaption();
    }
}

std::unique_ptr<TAbstractRootDataList> Ps2Small() {
    auto data = std::make_unique<TVANT2_PS2_KBD32ProjectData>();
    Fill(Key(*data->KeyMatrix(), 0).Layers[0].Down, {Click(kKeyA)});
    MakeCaptions(*data->KeyMatrix());
    return data;
}

std::unique_ptr<TAbstractRootDataList> Ps2Full() {
    auto data = std::make_unique<TVANT2_PS2_TouchKBD32ProjectData>();
    data->PS2()->LayerCount = 2;
    TKeyMatrixData& matrix = *data->KeyMatrix();
    TKeyLayer& first = Key(matrix, 0).Layers[0];
    first.AutoRepeat = true;
    first.Click = KeyClick::Short;
    first.CapsAction = LockAction::ForceOn;
    Fill(first.Down, {Down(kKeyLeftShift), Click(kKeyA), Up(kKeyLeftShift)});
    TKeyLayer& second = Key(matrix, 0).Layers[1];
    second.AccessLevel = 2;
    second.NumAction = LockAction::ForceOff;
    Fill(second.Down, {Pause(20)});
    Key(matrix, 1).KeyType = kKeyTypeShiftLayer0 + 1;
    Key(matrix, 8).Shape = goBottom;
    Fill(Key(matrix, 8).Layers[0].Down, {Click(kKeyEnter)});
    Fill(Key(matrix, 31).Layers[0].Down, {Down(kKeyPageUp)});
    Fill(Key(matrix, 31).Layers[0].Up, {Up(kKeyPageUp)});
    Fill(Key(matrix, 31).Layers[1].Down, {Click(kKeyB)});
    MakeCaptions(matrix);

    TMSRData& reader = *data->MSR();
    Fill(reader.Tracks[0].Header, {Click(kKeyB)});
    Fill(reader.Tracks[0].Terminator, {Click(kKeyEnter)});
    // Tracks 2 and 4 are disabled yet keep content, so the fixture records what the compiler does
    // with such tracks.
    reader.Tracks[1].Enabled = false;
    Fill(reader.Tracks[1].Header, {Click(kKeyA)});
    reader.Tracks[3].Enabled = false;
    Fill(reader.Tracks[3].Header, {Pause(5)});

    TTouchData& touch = *data->Touch();
    touch.Mode = TTouchData::kModeSecure;
    Fill(touch.UnrecognisedUserMacro, {Click(kKeyEnter)});
    TTouchUser& ivan = touch.Users.AddNew();
    Fill(ivan.Password, {Click(kKeyA), Click(kKeyB)});
    ivan.UserName = "Ivan";
    // The key code is given as explicit bytes with its length of 8 passed, so the string holds all
    // eight.
    ivan.KeyCode = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    ivan.AccessLevel = 2;
    // A second user is added with nothing filled in, to cover an empty user.
    touch.Users.AddNew();
    return data;
}

std::unique_ptr<TAbstractRootDataList> UsbSmall() {
    auto data = std::make_unique<TVANT2_USB_PYXProjectData>();
    Fill(data->MSR()->Tracks[0].Header, {Click(kKeyA)});
    Fill(data->MSR()->Tracks[0].Terminator, {Click(kKeyEnter)});
    return data;
}

std::unique_ptr<TAbstractRootDataList> UsbFull() {
    auto data = std::make_unique<TVANT2_USB_KBD32ProjectData>();
    data->USB()->LayerCount = 3;
    TKeyMatrixData& matrix = *data->KeyMatrix();
    TKeyLayer& first = Key(matrix, 0).Layers[0];
    first.AutoRepeat = true;
    first.Click = KeyClick::Long;
    first.AccessLevel = 3;
    first.CapsAction = LockAction::ForceOff;
    first.NumAction = LockAction::ForceOn;
    Fill(first.Down, {Down(kKeyA), Down(kKeyB), Pause(2), Up(kKeyB), Up(kKeyA)});
    Fill(first.Up, {Click(kKeyEnter)});
    Fill(Key(matrix, 0).Layers[1].Down, {Click(kKeyA), Pause(0), Click(kKeyB)});
    Key(matrix, 2).KeyType = kKeyTypeStepDown;
    Key(matrix, 8).KeyType = kKeyTypeLockLayer0 + 2;
    Key(matrix, 22).Shape = goBottomRight;
    Fill(Key(matrix, 22).Layers[0].Down, {Click(kKeyB)});
    // Key 22 uses layer 2, which lies inside a LayerCount of 3.
    Fill(Key(matrix, 22).Layers[2].Down, {Down(kKeyEnter)});
    Fill(Key(matrix, 22).Layers[2].Up, {Up(kKeyEnter)});
    MakeCaptions(matrix);

    TMSRData& reader = *data->MSR();
    Fill(reader.Tracks[0].Header, {Click(kKeyA)});
    Fill(reader.Tracks[1].Header, {Pause(1)});
    Fill(reader.Tracks[1].Terminator, {Click(kKeyEnter)});
    reader.Tracks[2].Enabled = false;
    Fill(reader.Tracks[3].Terminator, {Down(kKeyA), Up(kKeyA)});
    return data;
}

std::unique_ptr<TAbstractRootDataList> Rs232Small() {
    auto data = std::make_unique<TVANT2_RS232_KBD32ProjectData>();
    // Mixes a character, the character 0xFF and a raw byte on one key.
    Fill(Key(*data->KeyMatrix(), 0).Layers[0].Down, {Char('a'), Char(0xFF), Raw(0x0D)});
    MakeCaptions(*data->KeyMatrix());
    return data;
}

// The modules of a ZEPT data set as the device reports them: a 32-key matrix, a reader and
// the power module.
const std::vector<std::uint8_t> kZeptRs232Modules = {16, 20, 41, 0, 0, 0, 0, 0};

// Adds the modules in the order matrix, reader, power, so GetModule(0) and GetModule(1) in
// ZeptRs232Full are the matrix and the reader. Each module is built with the data set's content
// manager and gets the ModuleType that also opens kZeptRs232Modules.
void AddZeptModules(TZEPTAbstractProjectData& data) {
    auto matrix = std::make_unique<TKeyMatrixData>(&data.ContentManager());
    matrix->SetSize(4, 8);
    matrix->ModuleType = 16;
    data.AddModule(std::move(matrix));
    auto reader = std::make_unique<TMSRData>(&data.ContentManager());
    reader->ModuleType = 20;
    data.AddModule(std::move(reader));
    auto power = std::make_unique<TPWREmptyData>(&data.ContentManager());
    power->ModuleType = 41;
    data.AddModule(std::move(power));
}

// Unlike Empty<>, this adds the same modules as the full builder, so the empty and full ZEPT
// projects share their module layout.
std::unique_ptr<TAbstractRootDataList> ZeptRs232Empty() {
    auto data = std::make_unique<TZEPT_RS232_PWR_ProjectData>();
    AddZeptModules(*data);
    return data;
}

std::unique_ptr<TAbstractRootDataList> ZeptRs232Full() {
    auto data = std::make_unique<TZEPT_RS232_PWR_ProjectData>();
    AddZeptModules(*data);
    data->RS232()->LayerCount = 2;
    // A reference dynamic_cast throws std::bad_cast if module 0 is not a key matrix, so the build
    // fails at once instead of writing through a wrong type.
    auto& matrix = dynamic_cast<TKeyMatrixData&>(*data->GetModule(0));
    TKeyLayer& first = Key(matrix, 0).Layers[0];
    first.CapsAction = LockAction::ForceOn;
    Fill(first.Down, {Char('1'), Pause(3), Char('2')});
    Fill(first.Up, {Raw(0x0D)});
    Key(matrix, 7).Shape = goRight;
    Fill(Key(matrix, 7).Layers[1].Down, {Char('x')});
    Key(matrix, 16).KeyType = kKeyTypeLockLayer0;
    MakeCaptions(matrix);

    auto& reader = dynamic_cast<TMSRData&>(*data->GetModule(1));
    Fill(reader.Tracks[0].Header, {Char('%')});
    Fill(reader.Tracks[0].Terminator, {Raw(0x0D), Raw(0x0A)});
    Fill(reader.Tracks[1].Terminator, {Char('?')});
    return data;
}

// Default-constructs the data set and adds nothing to it.
template <typename DataSet>
std::unique_ptr<TAbstractRootDataList> Empty() {
    return std::make_unique<DataSet>();
}

}  // namespace

// Built once on first call; only the ZEPT entry has the flag set and a module list, and the others
// leave the list empty.
const std::vector<FixtureProject>& FixtureProjects() {
    static const std::vector<FixtureProject> projects = {
        {"zept/vant2_ps2_small.hex", Encoding::PS2, false, Ps2Small,
         Empty<TVANT2_PS2_KBD32ProjectData>, {}},
        {"zept/vant2_ps2_full.hex", Encoding::PS2, false, Ps2Full,
         Empty<TVANT2_PS2_TouchKBD32ProjectData>, {}},
        {"zept/vant2_usb_small.hex", Encoding::USB, false, UsbSmall,
         Empty<TVANT2_USB_PYXProjectData>, {}},
        {"zept/vant2_usb_full.hex", Encoding::USB, false, UsbFull,
         Empty<TVANT2_USB_KBD32ProjectData>, {}},
        {"zept/vant2_rs232_small.hex", Encoding::RS232, false, Rs232Small,
         Empty<TVANT2_RS232_KBD32ProjectData>, {}},
        {"zept/zept_rs232_full.hex", Encoding::RS232, true, ZeptRs232Full, ZeptRs232Empty,
         kZeptRs232Modules},
    };
    return projects;
}

}  // namespace zt::testing
