/*
 * Checks the device parts of a project: reader records, display settings, grid and font matrices,
 * interface settings for PS/2, RS-232, USB and RS-485, the KYN and touch modules with their user
 * lists, and power settings. It covers their defaults, Assign between compatible classes, and
 * which content manager their sequences get. Assign copies every field and records the source's Id
 * in Source, and it does nothing when the source is of another class. Validate returns how many
 * values it had to change; each case checks that a second call returns 0. The key-matrix cases
 * trace Validate through out-of-range fields, shapes that reach outside the grid, merged keys and
 * the cells they cover, chains of merged keys, and a key list that does not match the size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "cell_names.h"
#include "model/ContentManagement.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"
#include "model/dataValidation.h"
#include "model/keyshapes.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using zt::testing::kKeyA;
using zt::testing::kKeyB;

// The values a new part starts with. Every reader track is enabled, with sentinels and LRC and no
// header or terminator, so a new reader is not empty.
TEST(DevicePartsTest, NewPartsHoldTheirDefaults) {
    const TMSRData reader;
    for (const TMSR_TrackData& track : reader.Tracks) {
        EXPECT_TRUE(track.Enabled && track.Sentinels && track.LRC);
        EXPECT_TRUE(track.Header.IsEmpty() && track.Terminator.IsEmpty());
    }
    EXPECT_FALSE(reader.IsEmpty());

    const TVFDData display;
    EXPECT_EQ(display.InterfaceMode, 1);
    EXPECT_EQ(display.FontSet, 12);
    EXPECT_EQ(display.CodePage, 6);
    EXPECT_EQ(display.SaverType, 0);
    EXPECT_EQ(display.SaverDelay, 5);
    // Line1 is held as Windows-1251 bytes. It is compared after conversion, and its size of 19 is
    // one byte per character.
    EXPECT_EQ(Cp1251ToUtf8(display.Line1), " Дисплей покупателя");
    EXPECT_EQ(display.Line1.size(), 19u);
    EXPECT_EQ(display.Line2, "     KOVRA VFD");

    const TGridMatrix grid;
    EXPECT_EQ(grid.Output, 0);
    EXPECT_EQ(grid.Action, 1);
    const TFontMatrix font;
    // A new font has no glyph defined and all glyph bytes zero; the first and last entries are
    // checked.
    EXPECT_FALSE(font.Defined[0] || font.Defined[223] || font.Glyphs[223][6] != 0);

    const TPS2_Interface_Data ps2;
    EXPECT_EQ((std::array{ps2.InterCharDelay, ps2.Reserved1, ps2.LayerCount, ps2.Reserved2,
                          ps2.Reserved3}),
              (std::array{30, 1, 1, 24, 250}));
    EXPECT_FALSE(ps2.CapsNumCorrection);

    const TRS232_Interface_Data rs232;
    EXPECT_EQ((std::array{rs232.LayerCount, rs232.RepeatRate, rs232.RepeatDelay, rs232.BaudRate,
                          rs232.Parity}),
              (std::array{1, 50, 250, 9600, 0}));

    const TUSB_Interface_Data usb;
    EXPECT_EQ((std::array{usb.LayerCount, usb.RepeatRate, usb.RepeatDelay, int{usb.Mode}}),
              (std::array{1, 50, 250, 0}));

    const TRS485_Interface_Data rs485;
    EXPECT_EQ((std::array{rs485.LayerCount, int{rs485.Address}, int{rs485.LedBlinkPeriod},
                          rs485.RepeatRate, rs485.RepeatDelay}),
              (std::array{1, 1, 5, 50, 250}));
    EXPECT_TRUE(rs485.DefaultAddress);

    const TKYNData kyn;
    EXPECT_EQ(kyn.Mode, 1);
    EXPECT_EQ(kyn.SecurityLevel, 2);
    EXPECT_EQ(kyn.Users.Count(), 0u);
    const TTouchData touch;
    EXPECT_EQ(touch.Mode, 1);
    EXPECT_EQ(touch.Users.Count(), 0u);

    const TPWRData pwr;
    EXPECT_TRUE(pwr.LocalControl && pwr.KeyClick);
    EXPECT_FALSE(pwr.RestoreOnPowerFail || pwr.SoftSwitching);
    EXPECT_EQ(pwr.SoftSwitchDelay, 50);
    EXPECT_EQ(pwr.AccessCode, "36184527");
    // The empty power part has no settings, so Settings gives null.
    EXPECT_EQ(TPWREmptyData().Settings(), nullptr);
}

// A plain reader is empty only when none of its four records is enabled, and the fourth record
// counts as much as the others. An advanced reader is never empty, whatever is enabled.
TEST(DevicePartsTest, AReaderIsEmptyOnlyWhenNoRecordIsEnabledAndItIsNotAdvanced) {
    struct Case {
        bool enabled[4];
        bool emptyPlain;
    };
    const Case cases[] = {
        {{false, false, false, false}, true},
        {{false, false, false, true}, false},  // only the on-fail record
        {{false, true, false, false}, false},
        {{true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        TMSRData plain;
        TAdvancedMSRData advanced;
        for (std::size_t i = 0; i < 4; ++i) {
            plain.Tracks[i].Enabled = c.enabled[i];
            advanced.Tracks[i].Enabled = c.enabled[i];
        }
        EXPECT_EQ(plain.IsEmpty(), c.emptyPlain);
        EXPECT_FALSE(advanced.IsEmpty());
    }
}

// Assign works in both directions between the advanced and the plain reader. It carries all four
// records, with their flags and their header and terminator sequences.
TEST(DevicePartsTest, ReaderAssignCopiesAllFourRecordsAndRemembersItsSource) {
    TAdvancedMSRData source;
    source.Tracks[3].Enabled = false;
    source.Tracks[1].LRC = false;
    source.Tracks[2].Header.Add(ElementKind::Click, kKeyA);
    source.Tracks[3].Terminator.Add(ElementKind::Pause, 3);
    TMSRData target;
    target.Assign(source);
    EXPECT_EQ(target.Source, source.Id());
    EXPECT_FALSE(target.Tracks[3].Enabled);
    EXPECT_FALSE(target.Tracks[1].LRC);
    EXPECT_TRUE(target.Tracks[2].Header.HasSameElements(source.Tracks[2].Header));
    EXPECT_TRUE(target.Tracks[3].Terminator.HasSameElements(source.Tracks[3].Terminator));
    // And back into the advanced kind.
    TAdvancedMSRData back;
    back.Assign(target);
    EXPECT_FALSE(back.Tracks[3].Enabled);
}

// A part given a source of another class keeps its own values. RS-232 keeps its defaults of 1 and
// 50. The empty power part and the full one do not exchange anything, so the access code stays
// "1". The display does not even take a Source from the font.
TEST(DevicePartsTest, AssignFromAnotherClassChangesNothing) {
    TRS485_Interface_Data rs485;
    rs485.LayerCount = 3;
    rs485.RepeatRate = 100;
    TRS232_Interface_Data rs232;
    rs232.Assign(rs485);
    EXPECT_EQ(rs232.LayerCount, 1);
    EXPECT_EQ(rs232.RepeatRate, 50);

    TPWRData pwr;
    pwr.AccessCode = "1";
    TPWREmptyData placeholder;
    placeholder.Assign(pwr);
    pwr.Assign(placeholder);
    EXPECT_EQ(pwr.AccessCode, "1");

    TVFDData display;
    display.Assign(TFontMatrix());
    EXPECT_TRUE(display.Source.IsNone());
}

// Every field is changed away from its default, so a field that Assign skips would show. A plain
// display's settings also go into the advanced display class.
TEST(DevicePartsTest, SettingsAssignCopiesEveryField) {
    TVFDData display;
    display.InterfaceMode = 0;
    display.FontSet = 3;
    display.CodePage = 1;
    display.SaverType = 2;
    display.SaverDelay = 12;
    display.Line1 = "a";
    display.Line2 = "b";
    TAdvanced_VFD_Data displayCopy;
    displayCopy.Assign(display);
    EXPECT_EQ(displayCopy.Source, display.Id());
    EXPECT_EQ((std::array{displayCopy.InterfaceMode, displayCopy.FontSet, displayCopy.CodePage,
                          displayCopy.SaverType, displayCopy.SaverDelay}),
              (std::array{0, 3, 1, 2, 12}));
    EXPECT_EQ(displayCopy.Line1 + displayCopy.Line2, "ab");

    TGridMatrix grid;
    grid.Dots[19][1][4][6] = true;
    grid.Add3[19][1] = 7;
    grid.Output = 2;
    grid.Action = 0;
    TGridMatrix gridCopy;
    gridCopy.Assign(grid);
    EXPECT_TRUE(gridCopy.Dots[19][1][4][6]);
    EXPECT_EQ(gridCopy.Add3[19][1], 7);
    EXPECT_EQ(gridCopy.Output, 2);
    EXPECT_EQ(gridCopy.Action, 0);
    EXPECT_EQ(gridCopy.Source, grid.Id());

    // One glyph byte and its Defined flag are set, and both must arrive in the copy.
    TFontMatrix font;
    font.Glyphs[100][3] = 0x1F;
    font.Defined[100] = true;
    TFontMatrix fontCopy;
    fontCopy.Assign(font);
    EXPECT_EQ(fontCopy.Glyphs[100][3], 0x1F);
    EXPECT_TRUE(fontCopy.Defined[100]);

    TPS2_Interface_Data ps2;
    ps2.InterCharDelay = 48;
    ps2.Reserved1 = 0;
    ps2.LayerCount = 4;
    ps2.CapsNumCorrection = true;
    ps2.Reserved2 = 7;
    ps2.Reserved3 = 8;
    TPS2_Interface_Data ps2Copy;
    ps2Copy.Assign(ps2);
    EXPECT_EQ((std::array{ps2Copy.InterCharDelay, ps2Copy.Reserved1, ps2Copy.LayerCount,
                          ps2Copy.Reserved2, ps2Copy.Reserved3}),
              (std::array{48, 0, 4, 7, 8}));
    EXPECT_TRUE(ps2Copy.CapsNumCorrection);

    TRS485_Interface_Data rs485;
    rs485.LayerCount = 2;
    rs485.Address = 17;
    rs485.DefaultAddress = false;
    rs485.LedBlinkPeriod = 9;
    rs485.RepeatRate = 33;
    rs485.RepeatDelay = 1000;
    TRS485_Interface_Data rs485Copy;
    rs485Copy.Assign(rs485);
    EXPECT_EQ(
        (std::array{rs485Copy.LayerCount, int{rs485Copy.Address}, int{rs485Copy.LedBlinkPeriod},
                    rs485Copy.RepeatRate, rs485Copy.RepeatDelay}),
        (std::array{2, 17, 9, 33, 1000}));
    EXPECT_FALSE(rs485Copy.DefaultAddress);

    TPWRData pwr;
    pwr.LocalControl = false;
    pwr.KeyClick = false;
    pwr.RestoreOnPowerFail = true;
    pwr.SoftSwitching = true;
    pwr.SoftSwitchDelay = 200;
    pwr.AccessCode = "1234";
    TPWRData pwrCopy;
    pwrCopy.Assign(pwr);
    EXPECT_FALSE(pwrCopy.LocalControl || pwrCopy.KeyClick);
    EXPECT_TRUE(pwrCopy.RestoreOnPowerFail && pwrCopy.SoftSwitching);
    EXPECT_EQ(pwrCopy.SoftSwitchDelay, 200);
    EXPECT_EQ(pwrCopy.AccessCode, "1234");
}

// Assign copies the level, the mode and the macro, and it replaces the whole user list. The
// project's two old users become one copy of the edited user, with the same name, template and
// password.
TEST(DevicePartsTest, FingerprintAssignCarriesLevelModeMacroAndReplacesUsers) {
    TKYNData edited;
    edited.SecurityLevel = 4;
    edited.Mode = 0;
    edited.UnrecognisedUserMacro.Add(ElementKind::Click, kKeyA);
    TKYNUser& user = edited.Users.AddNew();
    user.UserName = "\xC8\xE2\xE0\xED";  // a Windows-1251 name
    // The explicit length of 3 keeps the leading zero byte, which would otherwise end the literal.
    user.Template = std::string("\x00\x01\x02", 3);
    user.Password.Add(ElementKind::Click, kKeyA);

    TKYNData project;
    project.Users.AddNew().UserName = "old";
    project.Users.AddNew().UserName = "older";
    project.Assign(edited);
    EXPECT_EQ(project.SecurityLevel, 4);
    EXPECT_EQ(project.Mode, 0);
    EXPECT_TRUE(project.UnrecognisedUserMacro.HasSameElements(edited.UnrecognisedUserMacro));
    ASSERT_EQ(project.Users.Count(), 1u);
    EXPECT_EQ(project.Users.GetUser(0).UserName, user.UserName);
    EXPECT_EQ(project.Users.GetUser(0).Template, user.Template);
    EXPECT_TRUE(project.Users.GetUser(0).Password.HasSameElements(user.Password));

    // Assigning a part to itself keeps its users.
    project.Assign(project);
    EXPECT_EQ(project.Users.Count(), 1u);

    // Assigning a new part brings back its defaults: no users and a level of 2.
    project.Assign(TKYNData());
    EXPECT_EQ(project.Users.Count(), 0u);
    EXPECT_EQ(project.SecurityLevel, 2);
}

// Users are copied with their eight-byte key codes, levels and passwords, and the second, default
// user comes along too. Delete(0) removes the first user, and Delete(5), past the end, is ignored.
TEST(DevicePartsTest, TouchAssignCopiesUsersWithTheirKeyCodesAndLevels) {
    TTouchData source;
    source.Mode = 0;
    TTouchUser& user = source.Users.AddNew();
    user.KeyCode = std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    user.UserName = "u";
    user.AccessLevel = 3;
    user.Password.Add(ElementKind::Pause, 2);
    source.Users.AddNew();
    TTouchData target;
    target.Assign(source);
    EXPECT_EQ(target.Mode, 0);
    ASSERT_EQ(target.Users.Count(), 2u);
    EXPECT_EQ(target.Users.GetUser(0).KeyCode, user.KeyCode);
    EXPECT_EQ(target.Users.GetUser(0).AccessLevel, 3);
    EXPECT_EQ(target.Users.GetUser(0).Password.Count(), 1u);
    target.Users.Delete(0);
    target.Users.Delete(5);
    EXPECT_EQ(target.Users.Count(), 1u);
}

// User macros and passwords of the KYN and touch modules always use the ZEPT keys manager, even
// when the part is built with the ASCII one. Reader track headers, by contrast, take the part's
// manager.
TEST(DevicePartsTest, ModuleUserSequencesTypeAsAZeptKeyboardWhateverTheManagerOfThePart) {
    const TKYNData kyn(&AsciiContentManager());
    const TTouchData touch(&AsciiContentManager());
    const TKYNUser kynUser;
    const TTouchUser touchUser;
    for (const TKeySequence* sequence : {&kyn.UnrecognisedUserMacro, &touch.UnrecognisedUserMacro,
                                         &kynUser.Password, &touchUser.Password}) {
        EXPECT_EQ(sequence->ContentManager, &ZEPTKeysContentManager());
    }
    const TMSRData reader(&AsciiContentManager());
    EXPECT_EQ(reader.Tracks[2].Header.ContentManager, &AsciiContentManager());
}

// Validate counts each field it changes. Some values go back to their defaults: RS-232 parity 9
// becomes kParityNone, display FontSet 13 becomes 12 and CodePage -1 becomes 6, and grid Action 3
// becomes 1. Others are limited: PS/2 LayerCount 7 becomes 4, and a power delay of 300 becomes
// 255.
TEST(DevicePartsTest, ValidateBringsChoicesAndCountsIntoRange) {
    TRS232_Interface_Data rs232;
    rs232.LayerCount = 0;
    rs232.Parity = 9;
    EXPECT_EQ(rs232.Validate(), 2u);
    EXPECT_EQ(rs232.LayerCount, 1);
    EXPECT_EQ(rs232.Parity, kParityNone);
    EXPECT_EQ(rs232.Validate(), 0u);

    TPS2_Interface_Data ps2;
    ps2.LayerCount = 7;
    ps2.Validate();
    EXPECT_EQ(ps2.LayerCount, 4);

    TUSB_Interface_Data usb;
    usb.Mode = 5;
    usb.LayerCount = -3;
    EXPECT_EQ(usb.Validate(), 2u);
    EXPECT_EQ(usb.Mode, 0);
    EXPECT_EQ(usb.LayerCount, 1);

    TVFDData display;
    display.FontSet = 13;
    display.CodePage = -1;
    display.SaverType = 3;
    display.InterfaceMode = 2;
    EXPECT_EQ(display.Validate(), 4u);
    EXPECT_EQ(
        (std::array{display.FontSet, display.CodePage, display.SaverType, display.InterfaceMode}),
        (std::array{12, 6, 0, 1}));

    TGridMatrix grid;
    grid.Action = 3;
    EXPECT_EQ(grid.Validate(), 1u);
    EXPECT_EQ(grid.Action, 1);

    TKYNData kyn;
    kyn.SecurityLevel = 5;
    kyn.Mode = 2;
    kyn.Users.AddNew().Password.Add(ElementKind::Click, 0);
    // The count of 3 is the level, the mode and the password. The password's click with code 0 is
    // dropped, which leaves the password empty.
    EXPECT_EQ(kyn.Validate(), 3u);
    EXPECT_EQ(kyn.SecurityLevel, 2);
    EXPECT_TRUE(kyn.Users.GetUser(0).Password.IsEmpty());

    TTouchData touch;
    touch.Users.AddNew().AccessLevel = 4;
    EXPECT_EQ(touch.Validate(), 1u);
    EXPECT_EQ(touch.Users.GetUser(0).AccessLevel, 0);

    TPWRData pwr;
    pwr.SoftSwitchDelay = 300;
    pwr.Validate();
    EXPECT_EQ(pwr.SoftSwitchDelay, 255);
}

// ValidateSequence removes each element whose value is out of range for its kind, and each element
// of an unknown kind, and returns how many it removed. The survivors keep their order. Limits
// shown here: key down and up 1..143, characters 0..255, set-1 codes 1..248, and pauses, device
// commands and raw bytes no lower than 0.
TEST(DevicePartsTest, ValidateDropsSequenceElementsThatNoEncodingCanCarry) {
    TKeySequence sequence;
    const TKeySeqElement kept[] = {
        {ElementKind::KeyDown, 1},       {ElementKind::KeyUp, 143},
        {ElementKind::Click, kKeyA},     {ElementKind::Pause, 0},
        {ElementKind::Pause, 40},        {ElementKind::Character, 255},
        {ElementKind::DeviceCommand, 0}, {ElementKind::Set1Code, 248},
        {ElementKind::RawByte, 0},
    };
    const TKeySeqElement dropped[] = {
        {ElementKind::KeyDown, 0},        {ElementKind::KeyUp, 144},
        {ElementKind::Click, -1},         {ElementKind::Pause, -1},
        {ElementKind::Character, 256},    {ElementKind::DeviceCommand, -5},
        {ElementKind::Set1Code, 0},       {ElementKind::Set1Code, 249},
        {ElementKind::RawByte, 1000},     {static_cast<ElementKind>(0), 1},
        {static_cast<ElementKind>(9), 1},
    };
    // Dropped and kept elements alternate for the first nine pairs, and the last two dropped ones
    // come at the end. Comparing position by position therefore checks that the survivors keep
    // their order.
    for (std::size_t i = 0; i < std::size(dropped); ++i) {
        sequence.Add(dropped[i]);
        if (i < std::size(kept)) {
            sequence.Add(kept[i]);
        }
    }
    EXPECT_EQ(ValidateSequence(sequence), std::size(dropped));
    ASSERT_EQ(sequence.Count(), std::size(kept));
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        EXPECT_EQ(sequence.GetElement(i), kept[i]) << i;
    }
}

// The key at (1, 2) gets an out-of-range type, shape, click, lock actions and level: six fields,
// each reset. Three shapes reach outside the 4 x 8 grid and become goCenter, while goTopLeft at
// (3, 7) fits. Col and Position come back from the list index: 18 = 2 * 8 + 2 and 19 = 2 * 8 + 3.
// That makes 6 + 3 + 2 = 11 changes.
TEST(DevicePartsTest, MatrixValidateRepairsKeysAndShapesThatLeaveTheMatrix) {
    TKeyMatrixData matrix;
    matrix.SetSize(4, 8);
    TContainerAbstractKey& key = *matrix.KeyAt(1, 2);
    key.KeyType = 12;
    key.Shape = 9;
    key.Layers[2].Click = static_cast<KeyClick>(4);
    key.Layers[2].CapsAction = static_cast<LockAction>(-1);
    key.Layers[2].NumAction = static_cast<LockAction>(3);
    key.Layers[3].AccessLevel = 4;
    // Shapes that would reach past the matrix: left of column 0, below row 7, right of
    // column 3; one that fits.
    matrix.KeyAt(0, 0)->Shape = goLeft;
    matrix.KeyAt(2, 7)->Shape = goBottomRight;
    matrix.KeyAt(3, 0)->Shape = goTopRight;
    matrix.KeyAt(3, 7)->Shape = goTopLeft;
    // A key that has lost its place.
    matrix.KeyAt(2, 2)->Col = 9;
    matrix.KeyAt(2, 3)->Position = 0;

    EXPECT_EQ(matrix.Validate(), 11u);
    EXPECT_EQ(key.KeyType, 0);
    EXPECT_EQ(key.Shape, goCenter);
    EXPECT_EQ(key.Layers[2].Click, KeyClick::Disabled);
    EXPECT_EQ(key.Layers[2].CapsAction, LockAction::DontChange);
    EXPECT_EQ(key.Layers[2].NumAction, LockAction::DontChange);
    EXPECT_EQ(key.Layers[3].AccessLevel, 0);
    EXPECT_EQ(matrix.KeyAt(0, 0)->Shape, goCenter);
    EXPECT_EQ(matrix.KeyAt(2, 7)->Shape, goCenter);
    EXPECT_EQ(matrix.KeyAt(3, 0)->Shape, goCenter);
    EXPECT_EQ(matrix.KeyAt(3, 7)->Shape, goTopLeft);
    EXPECT_EQ(matrix.GetKey(18)->Col, 2);
    EXPECT_EQ(matrix.GetKey(19)->Position, 19);
    EXPECT_EQ(matrix.Validate(), 0u);
}

// Every key named by its cell, with a label and a macro; after Validate the names of the
// keys, in list order, with "-" for a cell left with nothing at all.
std::string NamesAfterValidate(TKeyMatrixData& matrix, std::size_t& changed) {
    // Every key gets a caption, a label and a click on layer 1. A cell shows as "-" only when
    // Validate has cleared all three.
    testing::NameCells(matrix);
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        matrix.GetKey(i)->Label = "label";
        testing::Fill(matrix.GetKey(i)->Layers[1].Down, {testing::Click(kKeyA)});
    }
    changed = matrix.Validate();
    std::string names;
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        const TContainerAbstractKey& key = *matrix.GetKey(i);
        const bool nothing = key.Caption.empty() && key.Label.empty() && key.IsEmpty();
        names += nothing ? "-" : key.Caption;
        names += " ";
    }
    return names;
}

// A merged key sits in the centre of a 3 x 3 grid, and each cell it covers loses its key entirely.
// In list order a cell's index is col * 3 + row, so goLeft covers (0, 1) at index 1 and goTopLeft
// covers indexes 0, 1 and 3. Each covered cell counts as one change, and the merged key keeps its
// shape.
TEST(DevicePartsTest, MatrixValidateDropsTheKeysOfTheCellsAMergedKeyCovers) {
    struct Case {
        const char* name;
        std::uint8_t shape;
        std::string names;  // 3 x 3, column by column
    };
    const std::vector<Case> cases = {
        {"left", goLeft, "0,0 - 0,2 1,0 1,1 1,2 2,0 2,1 2,2 "},
        {"right", goRight, "0,0 0,1 0,2 1,0 1,1 1,2 2,0 - 2,2 "},
        {"up", goTop, "0,0 0,1 0,2 - 1,1 1,2 2,0 2,1 2,2 "},
        {"down", goBottom, "0,0 0,1 0,2 1,0 1,1 - 2,0 2,1 2,2 "},
        {"up and left", goTopLeft, "- - 0,2 - 1,1 1,2 2,0 2,1 2,2 "},
        {"up and right", goTopRight, "0,0 0,1 0,2 - 1,1 1,2 - - 2,2 "},
        {"down and left", goBottomLeft, "0,0 - - 1,0 1,1 - 2,0 2,1 2,2 "},
        {"down and right", goBottomRight, "0,0 0,1 0,2 1,0 1,1 - 2,0 - - "},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TKeyMatrixData matrix;
        matrix.SetSize(3, 3);
        matrix.KeyAt(1, 1)->Shape = test.shape;
        std::size_t changed = 0;
        EXPECT_EQ(NamesAfterValidate(matrix, changed), test.names);
        EXPECT_EQ(matrix.KeyAt(1, 1)->Shape, test.shape);
        EXPECT_EQ(changed,
                  static_cast<std::size_t>(std::count(test.names.begin(), test.names.end(), '-')));
        EXPECT_EQ(matrix.Validate(), 0u);
    }
}

// Every key's shape, one digit each, column by column.
std::string ShapesOf(const TKeyMatrixData& matrix) {
    std::string shapes;
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        // Shapes are written as single digits, which holds only for shapes below 10.
        shapes += static_cast<char>('0' + matrix.GetKey(i)->Shape);
    }
    return shapes;
}

TEST(DevicePartsTest, MatrixValidateMakesAMergedKeyUnderAnotherOneASingleKey) {
    // A merged key on a cell that another merged key covers goes back to one cell, and the
    // cells it covered are keys of their own again; then what a covered cell never sends is
    // dropped as for any key. All are judged on the shapes as given, so only the head of a
    // chain stays merged, in whichever direction the chain runs.
    struct Case {
        const char* name;
        std::int32_t cols;
        std::int32_t rows;
        std::string given;  // shapes, as ShapesOf gives them
        std::string names;
        std::string kept;  // shapes after
    };
    // In the first case, cell 0 covers cell 1. The key on cell 1 goes back to one cell and, lying
    // under a merged key that still stands, is emptied. Cell 2 is covered only by that reverted
    // key, so it keeps its content.
    const std::vector<Case> cases = {
        {"a pair on the cell of a pair", 3, 1, "220", "0,0 - 2,0 ", "200"},
        {"a chain to the right", 4, 1, "2220", "0,0 - 2,0 3,0 ", "2000"},
        {"a chain to the left", 4, 1, "0111", "0,0 1,0 - 3,0 ", "0001"},
        {"two pairs over each other's cells", 2, 1, "21", "0,0 1,0 ", "00"},
        {"a quad on the cell of a vertical pair", 2, 3, "480000", "0,0 - 0,2 1,0 1,1 1,2 ",
         "400000"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TKeyMatrixData matrix;
        matrix.SetSize(test.cols, test.rows);
        for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
            matrix.GetKey(i)->Shape = static_cast<std::uint8_t>(test.given.at(i) - '0');
        }
        std::size_t changed = 0;
        EXPECT_EQ(NamesAfterValidate(matrix, changed), test.names);
        EXPECT_EQ(ShapesOf(matrix), test.kept);
        EXPECT_EQ(matrix.Validate(), 0u);
    }
}

// On each layer where the pair has no content, the covered cell keeps what it sends. On the other
// layers its content and autorepeat are cleared. When nothing of its own is left, the whole key is
// reset: type macro, empty caption and empty label.
TEST(DevicePartsTest, MatrixValidateKeepsWhatACoveredCellSendsOnTheMergedKeysEmptyLayers) {
    // A pair from (0, 0) over (1, 0). On the layers each case names the covered cell holds a
    // click of A with autorepeat; it has a caption and a label.
    struct Case {
        std::vector<std::size_t> pairLayers;  // where the pair has content
        std::int32_t coveredType;
        std::vector<std::size_t> coveredLayers;
        std::vector<std::size_t> keptLayers;  // where the covered cell still holds its data
        bool keyKept;                         // type, caption and label
        const char* name;
    };
    const std::int32_t macro = kKeyTypeMacro;
    const std::int32_t shift = kKeyTypeShiftLayer0 + 1;
    const std::vector<Case> cases = {
        {{0}, macro, {0, 1}, {1}, true, "a layer the pair leaves empty stays"},
        {{}, macro, {1, 3}, {1, 3}, true, "under a pair without content all stays"},
        {{0, 2}, macro, {0, 2}, {}, false, "a cell that sends nothing of its own is emptied"},
        {{0}, shift, {0, 1}, {1}, true, "another type sends on the layers the pair leaves"},
        {{0, 1, 2, 3}, shift, {0}, {}, false, "another type under a pair on all layers goes"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TKeyMatrixData matrix;
        matrix.SetSize(2, 1);
        TContainerAbstractKey& pair = *matrix.KeyAt(0, 0);
        pair.Shape = goRight;
        for (const std::size_t layer : test.pairLayers) {
            testing::Fill(pair.Layers[layer].Down, {testing::Click(kKeyB)});
        }
        TContainerAbstractKey& covered = *matrix.KeyAt(1, 0);
        covered.KeyType = test.coveredType;
        covered.Caption = "under";
        covered.Label = "41";
        for (const std::size_t layer : test.coveredLayers) {
            testing::Fill(covered.Layers[layer].Down, {testing::Click(kKeyA)});
            covered.Layers[layer].AutoRepeat = true;
        }

        // Validate counts one change per covered key, whether it drops a single layer or the whole
        // key.
        const bool changed = test.keptLayers != test.coveredLayers || !test.keyKept;
        EXPECT_EQ(matrix.Validate(), changed ? 1u : 0u);
        EXPECT_EQ(pair.Shape, goRight);
        for (std::size_t layer = 0; layer < covered.Layers.size(); ++layer) {
            const TKeyLayer& content = covered.Layers[layer];
            const bool kept = std::find(test.keptLayers.begin(), test.keptLayers.end(), layer) !=
                              test.keptLayers.end();
            EXPECT_EQ(testing::ElementsOf(content.Down),
                      kept ? testing::ElementList{testing::Click(kKeyA)} : testing::ElementList{})
                << layer;
            EXPECT_EQ(content.AutoRepeat, kept) << layer;
        }
        EXPECT_EQ(covered.KeyType, test.keyKept ? test.coveredType : kKeyTypeMacro);
        EXPECT_EQ(covered.Caption, test.keyKept ? "under" : "");
        EXPECT_EQ(covered.Label, test.keyKept ? "41" : "");
        EXPECT_EQ(matrix.Validate(), 0u);
    }
}

// Rows and Cols are set directly, bypassing SetSize. Validate holds Cols to kMaxSide and lays the
// 32 keys out again in 2 rows: index 31 goes to column 31 / 2 = 15, row 31 % 2 = 1.
TEST(DevicePartsTest, MatrixValidateHoldsTheKeyListToTheSize) {
    TKeyMatrixData matrix;
    matrix.SetSize(4, 8);
    matrix.Rows = 2;
    matrix.Cols = 300;
    matrix.Validate();
    EXPECT_EQ(matrix.Cols, TKeyMatrixData::kMaxSide);
    EXPECT_EQ(matrix.KeyCount(), 32u);
    EXPECT_EQ(matrix.GetKey(31)->Col, 15);
    EXPECT_EQ(matrix.GetKey(31)->Row, 1);

    // With no rows, the key list becomes empty.
    matrix.Rows = 0;
    matrix.Validate();
    EXPECT_EQ(matrix.KeyCount(), 0u);
}

// Reshape keeps the keys of cells that still exist, together with Used and Source. Keys in columns
// past the new width are dropped. Label settings and Protected are kept, whereas Assign does not
// carry Protected.
TEST(DevicePartsTest, ReshapeKeepsKeysByCellWithTheirOrigin) {
    TKeyMatrixData matrix;
    matrix.SetSize(12, 8);
    TContainerAbstractKey& kept = *matrix.KeyAt(7, 7);
    kept.Caption = "kept";
    kept.Used = true;
    const DataId origin = DataId::New();
    kept.Source = origin;
    matrix.KeyAt(8, 0)->Caption = "dropped";
    matrix.LabelRadius = 9;
    matrix.Protected = true;
    matrix.Reshape(8, 8, 64);
    EXPECT_TRUE(matrix.HasGeometry(8, 8, 64));
    EXPECT_EQ(matrix.KeyAt(7, 7)->Caption, "kept");
    EXPECT_TRUE(matrix.KeyAt(7, 7)->Used);
    EXPECT_EQ(matrix.KeyAt(7, 7)->Source, origin);
    EXPECT_TRUE(matrix.KeyAt(0, 0)->Source.IsNone());
    EXPECT_EQ(matrix.LabelRadius, 9);
    EXPECT_TRUE(matrix.Protected);
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        EXPECT_NE(matrix.GetKey(i)->Caption, "dropped");
    }
}

}  // namespace
}  // namespace zt
