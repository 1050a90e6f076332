/*
 * Provides helpers for KDF project round trips: a table of data-set names with their factories, a
 * filler that puts non-default values into every part of a project, and a deep comparison of two
 * projects. FillWithNonDefaultData first adds modules to modular projects, then FillParts walks
 * the parts by dynamic type. It draws macros from two MacroMaker counters, one for key and header
 * macros and one for passwords and unrecognised-user macros. ExpectSameProject compares family,
 * model, part count and then each part in order, and its messages name the part, key, layer,
 * record or user that differs. Every generated value derives from the seed, so one seed gives the
 * same project each time.
 */
#include "kdf_projects.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <typeinfo>

#include "model/ContentManagement.h"
#include "model/dataPWR.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "model/zeptModules.h"
#include "model/zeptProjectData.h"
#include "support/key_sequences.h"

namespace zt::testing {
namespace {

// Pairs of a data-set name and the factory that creates an empty root data list of that class;
// AllDataSetClasses returns this table.
const std::vector<DataSetClass> kDataSets = {
    {"VANTKBD32", &CreateRootDataList<TVANTKBD32ProjectData>},
    {"VANTKBD64", &CreateRootDataList<TVANTKBD64ProjectData>},
    {"VANTKBD96", &CreateRootDataList<TVANTKBD96ProjectData>},
    {"VANTKBD128", &CreateRootDataList<TVANTKBD128ProjectData>},
    {"VANTKBD105", &CreateRootDataList<TVANTKBD105ProjectData>},
    {"VANTPYX", &CreateRootDataList<TVANTPYXProjectData>},
    {"VANT_RS232_KBD32", &CreateRootDataList<TVANT_RS232_KBD32ProjectData>},
    {"VANT_RS232_KBD64", &CreateRootDataList<TVANT_RS232_KBD64ProjectData>},
    {"VANT_RS232_KBD96", &CreateRootDataList<TVANT_RS232_KBD96ProjectData>},
    {"VANT2_PS2_KBD32", &CreateRootDataList<TVANT2_PS2_KBD32ProjectData>},
    {"VANT2_PS2_KBD64", &CreateRootDataList<TVANT2_PS2_KBD64ProjectData>},
    {"VANT2_PS2_KBD84", &CreateRootDataList<TVANT2_PS2_KBD84ProjectData>},
    {"VANT2_PS2_KBD96", &CreateRootDataList<TVANT2_PS2_KBD96ProjectData>},
    {"VANT2_PS2_KBD128", &CreateRootDataList<TVANT2_PS2_KBD128ProjectData>},
    {"VANT2_PS2_KYNKBD32", &CreateRootDataList<TVANT2_PS2_KYNKBD32ProjectData>},
    {"VANT2_PS2_KYNKBD64", &CreateRootDataList<TVANT2_PS2_KYNKBD64ProjectData>},
    {"VANT2_PS2_KYNKBD96", &CreateRootDataList<TVANT2_PS2_KYNKBD96ProjectData>},
    {"VANT2_PS2_KYNKBD128", &CreateRootDataList<TVANT2_PS2_KYNKBD128ProjectData>},
    {"VANT2_PS2_TouchKBD32", &CreateRootDataList<TVANT2_PS2_TouchKBD32ProjectData>},
    {"VANT2_PS2_TouchKBD64", &CreateRootDataList<TVANT2_PS2_TouchKBD64ProjectData>},
    {"VANT2_PS2_TouchKBD96", &CreateRootDataList<TVANT2_PS2_TouchKBD96ProjectData>},
    {"VANT2_PS2_TouchKBD128", &CreateRootDataList<TVANT2_PS2_TouchKBD128ProjectData>},
    {"VANT2_PS2_PYX", &CreateRootDataList<TVANT2_PS2_PYXProjectData>},
    {"VANT2_USB_PYX", &CreateRootDataList<TVANT2_USB_PYXProjectData>},
    {"VANT2_RS232_PYX", &CreateRootDataList<TVANT2_RS232_PYXProjectData>},
    {"VANT2_USB_KBD32", &CreateRootDataList<TVANT2_USB_KBD32ProjectData>},
    {"VANT2_USB_KBD64", &CreateRootDataList<TVANT2_USB_KBD64ProjectData>},
    {"VANT2_USB_KBD96", &CreateRootDataList<TVANT2_USB_KBD96ProjectData>},
    {"VANT2_USB_KBD128", &CreateRootDataList<TVANT2_USB_KBD128ProjectData>},
    {"VANT2_USB_KBD84", &CreateRootDataList<TVANT2_USB_KBD84ProjectData>},
    {"VANT2_RS232_KBD32", &CreateRootDataList<TVANT2_RS232_KBD32ProjectData>},
    {"VANT2_RS232_KBD64", &CreateRootDataList<TVANT2_RS232_KBD64ProjectData>},
    {"VANT2_RS232_KBD96", &CreateRootDataList<TVANT2_RS232_KBD96ProjectData>},
    {"VANT2_RS232_KBD128", &CreateRootDataList<TVANT2_RS232_KBD128ProjectData>},
    {"VANT2_RS485_KBD129", &CreateRootDataList<TVANT2_RS485_KBD129ProjectData>},
    {"VANT2_RS485_KBD065", &CreateRootDataList<TVANT2_RS485_KBD065ProjectData>},
    {"VANT2_RS232_Customer_Display",
     &CreateRootDataList<TVANT2_RS232_Customer_Display_ProjectData>},
    {"ZEPT_PS2", &CreateRootDataList<TZEPT_PS2_ProjectData>},
    {"ZEPT_USB", &CreateRootDataList<TZEPT_USB_ProjectData>},
    {"ZEPT_RS232", &CreateRootDataList<TZEPT_RS232_ProjectData>},
    {"ZEPT_PS2KYN", &CreateRootDataList<TZEPT_PS2KYN_ProjectData>},
    {"ZEPT_RS232_PWR", &CreateRootDataList<TZEPT_RS232_PWR_ProjectData>},
};

// Macros the data set's content manager keeps as they are: key events for keyboards,
// characters for devices that send characters; pauses, device commands and set-1 codes for
// both.
class MacroMaker {
  public:
    // seed_ is a running counter that each generated element advances, so successive Next calls
    // continue one sequence rather than repeating it.
    MacroMaker(bool sendsCharacters, int seed) : characters_(sendsCharacters), seed_(seed) {}

    ElementList Next(std::size_t length) {
        ElementList elements;
        for (std::size_t i = 0; i < length; ++i) {
            // Each element consumes one counter value n; n % 5 chooses a pause, a device command,
            // a set-1 code, or, for 3 and 4, a key event or character.
            const int n = seed_++;
            switch (n % 5) {
                case 0:
                    elements.push_back(Pause(n % 16));
                    break;
                case 1:
                    elements.push_back(Command(0x20 + n % 0x60));
                    break;
                case 2:
                    elements.push_back(Set1(1 + n % 248));
                    break;
                default:
                    // Traced from n = 7: Set1(8). Then n = 8 gives Click(9), or Char(0x49) for a
                    // character device. Then n = 9 gives Down(10), or Raw(9).
                    elements.push_back(characters_
                                           ? (n % 2 == 0 ? Char(0x41 + n % 26) : Raw(n % 256))
                                           : (n % 2 == 0 ? Click(1 + n % 143) : Down(1 + n % 143)));
                    break;
            }
        }
        return elements;
    }

  private:
    bool characters_;
    int seed_;
};

// A byte string with Windows-1251 letters and the escape and zero bytes a key label holds.
std::string ByteString(const std::string& text, int seed) {
    // The zero and escape bytes are appended with push_back because a zero inside a string literal
    // would end the text early. The resulting std::string keeps both bytes, so comparisons cover
    // them.
    std::string bytes = text + "\xC0\xE1\xFF" + std::to_string(seed);
    bytes.push_back('\0');
    bytes.push_back(static_cast<char>(0x1B));
    return bytes;
}

// Fills every keyStep-th key index, giving each key and layer values derived from seed plus index.
void FillMatrix(TKeyMatrixData& matrix, MacroMaker& macros, int seed, std::size_t keyStep) {
    matrix.LabelRadius = static_cast<std::uint8_t>(30 + seed % 20);
    matrix.LabelScale = 75;
    matrix.LabelThickness = 4;
    matrix.LabelReserved = 0x12345678u + static_cast<std::uint32_t>(seed);
    // The cell a pair covers holds no key of its own: a load would drop it.
    std::size_t covered = matrix.KeyCount();
    for (std::size_t index = 0; index < matrix.KeyCount(); index += keyStep) {
        // Only the cell most recently marked as covered is skipped; with keyStep above 1 that cell
        // may not be visited at all.
        if (index == covered) {
            continue;
        }
        TContainerAbstractKey& key = *matrix.GetKey(index);
        const int n = seed + static_cast<int>(index);
        key.Used = true;
        key.KeyType = n % 12;
        key.Caption = ByteString("Key", n);
        key.Label = ByteString("\x01\x02label", n);
        // A pair with the cell below, where there is one.
        if (key.Row + 1 < matrix.Rows && index % 5 == 0) {
            key.Shape = goBottom;
            covered = index + 1;
        }
        // m = n + layer number makes the layers differ. For n = 10 on layer 2, m = 12: click 0,
        // auto-repeat on, caps 0, num 1, access level 0, one Down and one Up element.
        for (int number = 0; number < kLayerCount; ++number) {
            TKeyLayer& layer = key.Layers[static_cast<std::size_t>(number)];
            const int m = n + number;
            layer.Click = static_cast<KeyClick>(m % 4);
            layer.AutoRepeat = m % 2 == 0;
            layer.CapsAction = static_cast<LockAction>(m % 3);
            layer.NumAction = static_cast<LockAction>((m + 1) % 3);
            layer.AccessLevel = m % 4;
            Fill(layer.Down, macros.Next(1 + static_cast<std::size_t>(m % 6)));
            Fill(layer.Up, macros.Next(static_cast<std::size_t>(1 + m % 3)));
        }
    }
}

// All kTrackCount records are filled. For example, record 1 is enabled with sentinels off, and
// only record 2 has LRC on. ExpectSameReader compares records from kOnFailRecord on only in some
// cases.
void FillReader(TMSRData& reader, MacroMaker& macros) {
    for (std::size_t record = 0; record < TMSRData::kTrackCount; ++record) {
        TMSR_TrackData& track = reader.Tracks[record];
        track.Enabled = record % 2 == 1;
        track.Sentinels = record != 1;
        track.LRC = record == 2;
        Fill(track.Header, macros.Next(3 + record));
        Fill(track.Terminator, macros.Next(2));
    }
}

// The branches are tried in order and the first dynamic_cast that succeeds wins. A class derived
// from TMSRData is therefore filled as a reader. A part of a class matched by no branch is left
// unchanged.
void FillParts(TAbstractRootDataList& data, MacroMaker& macros, MacroMaker& passwords, int seed,
               std::size_t keyStep) {
    for (std::size_t i = 0; i < data.Count(); ++i) {
        TAbstractRootData& part = data.GetItem(i);
        if (auto* matrix = dynamic_cast<TKeyMatrixData*>(&part)) {
            // Each part gets its own seed, seed + i, so two matrices in one project are filled
            // differently.
            FillMatrix(*matrix, macros, seed + static_cast<int>(i), keyStep);
        } else if (auto* reader = dynamic_cast<TMSRData*>(&part)) {
            FillReader(*reader, macros);
        } else if (auto* ps2 = dynamic_cast<TPS2_Interface_Data*>(&part)) {
            ps2->InterCharDelay = 160;
            ps2->Reserved1 = 7;
            ps2->LayerCount = 3;
            ps2->CapsNumCorrection = true;
            ps2->Reserved2 = 31;
            ps2->Reserved3 = 4000;
        } else if (auto* rs232 = dynamic_cast<TRS232_Interface_Data*>(&part)) {
            rs232->LayerCount = 4;
            rs232->RepeatRate = 125;
            rs232->RepeatDelay = 750;
            rs232->BaudRate = 115200;
            rs232->Parity = kParityEven;
        } else if (auto* usb = dynamic_cast<TUSB_Interface_Data*>(&part)) {
            usb->LayerCount = 2;
            usb->RepeatRate = 67;
            usb->RepeatDelay = 500;
            usb->Mode = TUSB_Interface_Data::kModeHid;
        } else if (auto* rs485 = dynamic_cast<TRS485_Interface_Data*>(&part)) {
            rs485->LayerCount = 3;
            rs485->Address = 37;
            rs485->DefaultAddress = false;
            rs485->LedBlinkPeriod = 9;
            rs485->RepeatRate = 200;
            rs485->RepeatDelay = 1000;
        } else if (auto* fingerprint = dynamic_cast<TKYNData*>(&part)) {
            fingerprint->Mode = TKYNData::kModeSecure;
            fingerprint->SecurityLevel = 4;
            // SecurityLevel is set here but compared only when compareUnstored is true.
            Fill(fingerprint->UnrecognisedUserMacro, passwords.Next(4));
            for (int user = 0; user < 3; ++user) {
                TKYNUser& added = fingerprint->Users.AddNew();
                added.UserName = ByteString("\xC8\xE2\xE0\xED", user);
                added.Template = std::string(300 + static_cast<std::size_t>(user), '\0') +
                                 ByteString("template", user);
                // Users get passwords of 0, 1 and 2 elements, so the first user has an empty
                // password.
                Fill(added.Password, passwords.Next(static_cast<std::size_t>(user)));
            }
        } else if (auto* touch = dynamic_cast<TTouchData*>(&part)) {
            touch->Mode = TTouchData::kModeSecure;
            Fill(touch->UnrecognisedUserMacro, passwords.Next(3));
            for (int user = 0; user < 3; ++user) {
                TTouchUser& added = touch->Users.AddNew();
                added.UserName = ByteString("\xCF\xB8\xF2\xF0", user);
                // The eight-byte key code is built with an explicit length so the zero byte and
                // the bytes after it are kept; user 1 gets an empty key code instead.
                added.KeyCode =
                    user == 1 ? std::string() : std::string("\x01\x00\x1F\x80\xFF\x10\x20\x30", 8);
                added.AccessLevel = 1 + user;
                Fill(added.Password, passwords.Next(2 + static_cast<std::size_t>(user)));
            }
        } else if (auto* display = dynamic_cast<TVFDData*>(&part)) {
            display->InterfaceMode = TVFDData::kInterfaceComPort;
            display->FontSet = 3;
            display->CodePage = 2;
            display->SaverType = 2;
            display->SaverDelay = 15;
            display->Line1 = "\xCA\xEE\xE2\xF0\xE0 twenty chars 2";  // 20 characters
            display->Line2 = "x";
        } else if (auto* font = dynamic_cast<TFontMatrix*>(&part)) {
            for (std::size_t glyph = 0; glyph < TFontMatrix::kGlyphCount; ++glyph) {
                for (std::size_t row = 0; row < TFontMatrix::kDotRows; ++row) {
                    // Values stay within 0..31 through the 0x1F mask; for glyph 5, row 2 the value
                    // is 37 & 0x1F = 5. Glyphs whose index is divisible by 3 are marked defined.
                    font->Glyphs[glyph][row] = static_cast<std::uint8_t>((glyph * 7 + row) & 0x1F);
                }
                font->Defined[glyph] = glyph % 3 == 0;
            }
        } else if (auto* grid = dynamic_cast<TGridMatrix*>(&part)) {
            int n = seed;
            for (auto& cell : grid->Dots) {
                for (auto& line : cell) {
                    for (auto& column : line) {
                        for (bool& dot : column) {
                            // The counter starts from the seed, so every third dot over the whole
                            // grid is set, and a different seed shifts the pattern.
                            dot = ++n % 3 == 0;
                        }
                    }
                }
            }
            for (std::size_t cell = 0; cell < TGridMatrix::kCells; ++cell) {
                for (std::size_t line = 0; line < TGridMatrix::kLines; ++line) {
                    // The sums and products are truncated to eight bits on storing.
                    grid->Add1[cell][line] = static_cast<std::uint8_t>(cell + line);
                    grid->Add2[cell][line] = static_cast<std::uint8_t>(200 - cell);
                    grid->Add3[cell][line] = static_cast<std::uint8_t>(cell * line);
                }
            }
            grid->Output = 1;
            grid->Action = TGridMatrix::kActionLoad;
        } else if (auto* power = dynamic_cast<TPWRData*>(&part)) {
            power->LocalControl = false;
            power->KeyClick = false;
            power->RestoreOnPowerFail = true;
            power->SoftSwitching = true;
            power->SoftSwitchDelay = 200;
            power->AccessCode = "8123";
        }
    }
}

// Modules of several kinds, in an order no kind list would give them.
void AddModules(TZEPTAbstractProjectData& data) {
    // Builds a key matrix on the project's content manager, sets its size, protection and module
    // type, and passes ownership to the project.
    const auto matrix = [&data](std::int32_t type, std::int32_t cols, std::int32_t rows,
                                bool isProtected) {
        auto module = std::make_unique<TKeyMatrixData>(&data.ContentManager());
        module->SetSize(cols, rows);
        module->Protected = isProtected;
        module->ModuleType = type;
        data.AddModule(std::move(module));
    };
    // The module types 16, 13, 28 and 15 are mixed with a reader and a power placeholder, so a
    // loader that reorders modules by kind would fail the comparison.
    matrix(16, 4, 8, false);
    auto reader = std::make_unique<TMSRData>(&data.ContentManager());
    reader->ModuleType = kModuleTypeReader;
    data.AddModule(std::move(reader));
    matrix(13, 16, 8, true);
    matrix(28, 12, 7, false);
    // The power placeholder is added only to projects that have a PWR part.
    if (data.PWR() != nullptr) {
        auto placeholder = std::make_unique<TPWREmptyData>(&data.ContentManager());
        placeholder->ModuleType = kModuleTypePower;
        data.AddModule(std::move(placeholder));
    }
    matrix(15, 12, 8, true);
}

// Expected keys are looked up in actual by column and row rather than by index. Keys found only in
// actual are not checked.
void ExpectSameMatrix(const TKeyMatrixData& expected, const TKeyMatrixData& actual,
                      const std::string& where) {
    EXPECT_EQ(expected.Protected, actual.Protected) << where;
    EXPECT_EQ(expected.LabelRadius, actual.LabelRadius) << where;
    EXPECT_EQ(expected.LabelScale, actual.LabelScale) << where;
    EXPECT_EQ(expected.LabelThickness, actual.LabelThickness) << where;
    EXPECT_EQ(expected.LabelReserved, actual.LabelReserved) << where;
    EXPECT_EQ(expected.ModuleType, actual.ModuleType) << where;
    for (std::size_t index = 0; index < expected.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *expected.GetKey(index);
        const TContainerAbstractKey* other = actual.KeyAt(key.Col, key.Row);
        // Equal keys are passed quickly; a key that differs is compared field by field, so that
        // the failure names the field.
        if (other != nullptr && key.HasSameContent(*other)) {
            continue;
        }
        const std::string at = where + " key " + std::to_string(index);
        // ASSERT_NE leaves this function as soon as a key is missing, so the remaining keys of
        // this matrix are not compared.
        ASSERT_NE(other, nullptr) << at;
        EXPECT_EQ(key.Used, other->Used) << at;
        EXPECT_EQ(key.KeyType, other->KeyType) << at;
        EXPECT_EQ(key.Caption, other->Caption) << at;
        EXPECT_EQ(key.Label, other->Label) << at;
        EXPECT_EQ(key.Shape, other->Shape) << at;
        for (std::size_t layer = 0; layer < key.Layers.size(); ++layer) {
            const TKeyLayer& a = key.Layers[layer];
            const TKeyLayer& b = other->Layers[layer];
            const std::string on = at + " layer " + std::to_string(layer);
            EXPECT_EQ(a.Click, b.Click) << on;
            EXPECT_EQ(a.AutoRepeat, b.AutoRepeat) << on;
            EXPECT_EQ(a.CapsAction, b.CapsAction) << on;
            EXPECT_EQ(a.NumAction, b.NumAction) << on;
            EXPECT_EQ(a.AccessLevel, b.AccessLevel) << on;
            EXPECT_EQ(ElementsOf(a.Down), ElementsOf(b.Down)) << on;
            EXPECT_EQ(ElementsOf(a.Up), ElementsOf(b.Up)) << on;
        }
    }
}

void ExpectSameReader(const TMSRData& expected, const TMSRData& actual, bool compareUnstored,
                      const std::string& where) {
    // For a plain reader the loop stops at kOnFailRecord. Records from there on are compared only
    // when compareUnstored is true or the expected reader is a TAdvancedMSRData.
    const bool fourth = compareUnstored || dynamic_cast<const TAdvancedMSRData*>(&expected);
    const std::size_t records = fourth ? TMSRData::kTrackCount : TMSRData::kOnFailRecord;
    EXPECT_EQ(expected.ModuleType, actual.ModuleType) << where;
    for (std::size_t record = 0; record < records; ++record) {
        const TMSR_TrackData& a = expected.Tracks[record];
        const TMSR_TrackData& b = actual.Tracks[record];
        const std::string on = where + " record " + std::to_string(record);
        EXPECT_EQ(a.Enabled, b.Enabled) << on;
        EXPECT_EQ(a.Sentinels, b.Sentinels) << on;
        EXPECT_EQ(a.LRC, b.LRC) << on;
        EXPECT_EQ(ElementsOf(a.Header), ElementsOf(b.Header)) << on;
        EXPECT_EQ(ElementsOf(a.Terminator), ElementsOf(b.Terminator)) << on;
    }
}

// Compares the user modules that share TUserModuleData. The if constexpr branch picks the template
// for fingerprint users and the key code and access level for the other user type.
template <typename User>
void ExpectSameUserModule(const TUserModuleData<User>& expected,
                          const TUserModuleData<User>& actual, const std::string& where) {
    EXPECT_EQ(expected.Mode, actual.Mode) << where;
    EXPECT_EQ(ElementsOf(expected.UnrecognisedUserMacro), ElementsOf(actual.UnrecognisedUserMacro))
        << where;
    // A count mismatch ends the comparison here, because indexing a shorter user list would go out
    // of range.
    ASSERT_EQ(expected.Users.Count(), actual.Users.Count()) << where;
    for (std::size_t i = 0; i < expected.Users.Count(); ++i) {
        const User& a = expected.Users.GetUser(i);
        const User& b = actual.Users.GetUser(i);
        const std::string on = where + " user " + std::to_string(i);
        EXPECT_EQ(a.UserName, b.UserName) << on;
        EXPECT_EQ(ElementsOf(a.Password), ElementsOf(b.Password)) << on;
        if constexpr (std::is_same_v<User, TKYNUser>) {
            EXPECT_EQ(a.Template, b.Template) << on;
        } else {
            EXPECT_EQ(a.KeyCode, b.KeyCode) << on;
            EXPECT_EQ(a.AccessLevel, b.AccessLevel) << on;
        }
    }
}

void ExpectSamePart(const TAbstractRootData& expected, const TAbstractRootData& actual,
                    bool compareUnstored, const std::string& where) {
    // The dynamic types must match exactly; a part loaded as a base or derived class fails here,
    // which also keeps the reference dynamic_casts below from throwing.
    ASSERT_EQ(typeid(expected), typeid(actual)) << where;
    if (const auto* matrix = dynamic_cast<const TKeyMatrixData*>(&expected)) {
        ExpectSameMatrix(*matrix, dynamic_cast<const TKeyMatrixData&>(actual), where);
    } else if (const auto* reader = dynamic_cast<const TMSRData*>(&expected)) {
        ExpectSameReader(*reader, dynamic_cast<const TMSRData&>(actual), compareUnstored, where);
    } else if (const auto* ps2 = dynamic_cast<const TPS2_Interface_Data*>(&expected)) {
        const auto& other = dynamic_cast<const TPS2_Interface_Data&>(actual);
        EXPECT_EQ(ps2->InterCharDelay, other.InterCharDelay) << where;
        EXPECT_EQ(ps2->Reserved1, other.Reserved1) << where;
        EXPECT_EQ(ps2->LayerCount, other.LayerCount) << where;
        EXPECT_EQ(ps2->CapsNumCorrection, other.CapsNumCorrection) << where;
        EXPECT_EQ(ps2->Reserved2, other.Reserved2) << where;
        EXPECT_EQ(ps2->Reserved3, other.Reserved3) << where;
    } else if (const auto* rs232 = dynamic_cast<const TRS232_Interface_Data*>(&expected)) {
        const auto& other = dynamic_cast<const TRS232_Interface_Data&>(actual);
        EXPECT_EQ(rs232->LayerCount, other.LayerCount) << where;
        EXPECT_EQ(rs232->RepeatRate, other.RepeatRate) << where;
        EXPECT_EQ(rs232->RepeatDelay, other.RepeatDelay) << where;
        EXPECT_EQ(rs232->BaudRate, other.BaudRate) << where;
        EXPECT_EQ(rs232->Parity, other.Parity) << where;
    } else if (const auto* usb = dynamic_cast<const TUSB_Interface_Data*>(&expected)) {
        const auto& other = dynamic_cast<const TUSB_Interface_Data&>(actual);
        EXPECT_EQ(usb->LayerCount, other.LayerCount) << where;
        EXPECT_EQ(usb->RepeatRate, other.RepeatRate) << where;
        EXPECT_EQ(usb->RepeatDelay, other.RepeatDelay) << where;
        EXPECT_EQ(usb->Mode, other.Mode) << where;
    } else if (const auto* rs485 = dynamic_cast<const TRS485_Interface_Data*>(&expected)) {
        const auto& other = dynamic_cast<const TRS485_Interface_Data&>(actual);
        EXPECT_EQ(rs485->LayerCount, other.LayerCount) << where;
        EXPECT_EQ(rs485->Address, other.Address) << where;
        EXPECT_EQ(rs485->DefaultAddress, other.DefaultAddress) << where;
        EXPECT_EQ(rs485->LedBlinkPeriod, other.LedBlinkPeriod) << where;
        EXPECT_EQ(rs485->RepeatRate, other.RepeatRate) << where;
        EXPECT_EQ(rs485->RepeatDelay, other.RepeatDelay) << where;
    } else if (const auto* fingerprint = dynamic_cast<const TKYNData*>(&expected)) {
        const auto& other = dynamic_cast<const TKYNData&>(actual);
        ExpectSameUserModule(*fingerprint, other, where);
        if (compareUnstored) {
            EXPECT_EQ(fingerprint->SecurityLevel, other.SecurityLevel) << where;
        }
    } else if (const auto* touch = dynamic_cast<const TTouchData*>(&expected)) {
        ExpectSameUserModule(*touch, dynamic_cast<const TTouchData&>(actual), where);
    } else if (const auto* display = dynamic_cast<const TVFDData*>(&expected)) {
        const auto& other = dynamic_cast<const TVFDData&>(actual);
        EXPECT_EQ(display->InterfaceMode, other.InterfaceMode) << where;
        EXPECT_EQ(display->FontSet, other.FontSet) << where;
        EXPECT_EQ(display->CodePage, other.CodePage) << where;
        EXPECT_EQ(display->SaverType, other.SaverType) << where;
        EXPECT_EQ(display->SaverDelay, other.SaverDelay) << where;
        EXPECT_EQ(display->Line1, other.Line1) << where;
        EXPECT_EQ(display->Line2, other.Line2) << where;
    } else if (const auto* font = dynamic_cast<const TFontMatrix*>(&expected)) {
        const auto& other = dynamic_cast<const TFontMatrix&>(actual);
        EXPECT_EQ(font->Glyphs, other.Glyphs) << where;
        EXPECT_EQ(font->Defined, other.Defined) << where;
    } else if (const auto* grid = dynamic_cast<const TGridMatrix*>(&expected)) {
        const auto& other = dynamic_cast<const TGridMatrix&>(actual);
        EXPECT_EQ(grid->Dots, other.Dots) << where;
        EXPECT_EQ(grid->Add1, other.Add1) << where;
        EXPECT_EQ(grid->Add2, other.Add2) << where;
        EXPECT_EQ(grid->Add3, other.Add3) << where;
        EXPECT_EQ(grid->Output, other.Output) << where;
        EXPECT_EQ(grid->Action, other.Action) << where;
    } else if (const auto* power = dynamic_cast<const TPWRData*>(&expected)) {
        const auto& other = dynamic_cast<const TPWRData&>(actual);
        EXPECT_EQ(power->LocalControl, other.LocalControl) << where;
        EXPECT_EQ(power->KeyClick, other.KeyClick) << where;
        EXPECT_EQ(power->RestoreOnPowerFail, other.RestoreOnPowerFail) << where;
        EXPECT_EQ(power->SoftSwitching, other.SoftSwitching) << where;
        EXPECT_EQ(power->SoftSwitchDelay, other.SoftSwitchDelay) << where;
        EXPECT_EQ(power->AccessCode, other.AccessCode) << where;
    } else if (dynamic_cast<const TPWREmptyData*>(&expected) == nullptr) {
        ADD_FAILURE() << where << ": a part of a class the comparison does not know";
    }
}

}  // namespace

const std::vector<DataSetClass>& AllDataSetClasses() {
    return kDataSets;
}

// data must be a TLayoutProjectData, since the reference dynamic_cast throws std::bad_cast
// otherwise. Modules are added before FillParts so they are filled too.
void FillWithNonDefaultData(TAbstractRootDataList& data, int seed, std::size_t keyStep) {
    auto& layout = dynamic_cast<TLayoutProjectData&>(data);
    if (auto* modular = dynamic_cast<TZEPTAbstractProjectData*>(&data)) {
        AddModules(*modular);
    }
    // The project counts as a character device only when its content manager is the same object as
    // AsciiContentManager(), compared by address.
    const bool characters = &layout.ContentManager() == &AsciiContentManager();
    MacroMaker macros(characters, seed);
    // Passwords come from a separate counter offset by 1000 that always makes key events, whatever
    // the device sends.
    MacroMaker passwords(false, seed + 1000);
    FillParts(data, macros, passwords, seed, keyStep);
}

// ASSERT_EQ on the count returns before the loop when the counts differ. The parts are then
// matched by position, and compareUnstored is passed down to each part comparison.
void ExpectSameProject(const TAbstractRootDataList& expected, const TAbstractRootDataList& actual,
                       bool compareUnstored) {
    EXPECT_EQ(expected.Family, actual.Family);
    EXPECT_EQ(expected.Model, actual.Model);
    ASSERT_EQ(expected.Count(), actual.Count());
    for (std::size_t i = 0; i < expected.Count(); ++i) {
        ExpectSamePart(expected.GetItem(i), actual.GetItem(i), compareUnstored,
                       "part " + std::to_string(i));
    }
}

}  // namespace zt::testing
