/*
 * Tests the encoding checks, which compare key-matrix macros, magnetic-reader tracks and KYN and
 * touch-memory users against a TEncodingCapabilities and report what the chosen interface loses. A
 * Project holds one of each part, with content every encoding carries. Each EncodingCase edits
 * that Project in setUp and runs one Check, and the result is turned into lines that name keys by
 * "col,row" and the other parts by fixed names. Every case runs in English and in Russian, so each
 * expected message carries both texts. Two further tests pin the order of messages across several
 * checks and which item a reader's copy names.
 */
#include "compilers/compile_checks_encoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compilers/compile_test_support.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataTouch.h"

namespace zt {
namespace {

using testing::Expected;
using testing::kKeyA;
using testing::kKeyB;
using testing::kKeyShift;  // no code on any interface
using testing::Macro;

constexpr int kKeyPause = 7;      // a set-2 make code but no break code
constexpr int kKeyF16 = 95;       // no set-2 code, a HID usage
constexpr int kKeyWwwBack = 112;  // a set-2 code, no HID usage

// The warning about keys without a code, on key (0,1), layer 0.
const std::string kSentAs00 =
    "KEY[0,1].LAYER 0: Key presses and releases without a code on this interface are sent as "
    "the code 00, which types nothing";
// Like kSentAs00, the cases append the list of keys to this text, in parentheses and with no
// space.
const std::string kSentAs00Russian =
    "KEY[0,1].LAYER 0: Нажатия и отпускания клавиш, не имеющих кода для этого интерфейса, "
    "передаются кодом 00, который ничего не вводит";

// One project of every part the checks look at, with content that every encoding carries.
struct Project {
    // Key (0,0) layer 0 gets a press, a pause and a release of A, so every case starts from
    // content that no encoding drops. Both user modules start in secure mode so their users are
    // checked.
    Project() {
        matrix.SetSize(4, 8);
        Macro(*matrix.KeyAt(0, 0), 0, {{ElementKind::KeyDown, kKeyA}, {ElementKind::Pause, 15}},
              {{ElementKind::KeyUp, kKeyA}});
        kyn.Mode = TKYNData::kModeSecure;
        touch.Mode = TTouchData::kModeSecure;
    }

    // Both reader objects map to "reader", so the expected lines need not tell the plain reader
    // from the advanced one; the KYN and touch modules get their own names.
    testing::ItemNames Names() const {
        testing::ItemNames names = testing::KeyNames(matrix);
        names.emplace_back(reader.Id(), "reader");
        names.emplace_back(advanced.Id(), "reader");
        names.emplace_back(kyn.Id(), "kyn");
        names.emplace_back(touch.Id(), "touch");
        return names;
    }

    TKeyMatrixData matrix;
    // Only the key checks and ReportLayersBeyondCount read this; content on layers at or past it
    // is left to the latter.
    int layerCount = 1;
    TMSRData reader;
    TAdvancedMSRData advanced;
    TKYNData kyn;
    TTouchData touch;
};

// Returns the added user so a case can fill its password in the same expression.
TKYNUser& AddKynUser(TKYNData& kyn, const char* name) {
    TKYNUser& user = kyn.Users.AddNew();
    user.UserName = name;
    return user;
}

TTouchUser& AddTouchUser(TTouchData& touch, const char* name) {
    TTouchUser& user = touch.Users.AddNew();
    user.UserName = name;
    return user;
}

using Check = std::function<void(TErrorManager&, const Project&)>;

// The encoding is captured by reference, so it must outlive the returned Check, which here lives
// on in the static case table.
Check Keys(const TEncodingCapabilities& encoding) {
    return [&encoding](TErrorManager& errors, const Project& p) {
        CheckKeyMatrixEncoding(errors, p.matrix, p.layerCount, encoding);
    };
}

Check LayersBeyondCount() {
    return [](TErrorManager& errors, const Project& p) {
        ReportLayersBeyondCount(errors, p.matrix, p.layerCount);
    };
}

// The flag picks the advanced reader of the Project instead of the plain one; both go through the
// same CheckReaderEncoding.
Check Reader(const TEncodingCapabilities& encoding, bool advanced = false) {
    return [&encoding, advanced](TErrorManager& errors, const Project& p) {
        CheckReaderEncoding(errors, advanced ? p.advanced : p.reader, encoding);
    };
}

struct EncodingCase {
    const char* name;
    std::function<void(Project&)> setUp;
    Check check;
    std::vector<Expected> expected;
};

// Built once on first call and kept for the whole test program; each expected list is in the order
// the check reports.
const std::vector<EncodingCase>& EncodingCases() {
    static const std::vector<EncodingCase> cases = {
        {"content every encoding carries", [](Project&) {}, Keys(kZeptPs2Encoding), {}},
        {"characters, bytes and commands on a first-generation PS/2 keyboard",
         [](Project& p) {
             // Characters, a byte and a device command on first-generation PS/2. The expected
             // order is characters, then device commands, then bytes, with one warning per kind
             // for the key even though it holds two characters.
             Macro(*p.matrix.KeyAt(1, 2), 0,
                   {{ElementKind::RawByte, 7}, {ElementKind::Character, 'x'}},
                   {{ElementKind::DeviceCommand, 0x20}, {ElementKind::Character, 'y'}});
         },
         Keys(kVantPs2Encoding),
         {{MessageKind::Warning,
           "KEY[1,2].LAYER 0: Characters are not sent over this interface and are left out",
           "KEY[1,2].LAYER 0: Символы не передаются через этот интерфейс и будут пропущены", "1,2"},
          {MessageKind::Warning,
           "KEY[1,2].LAYER 0: Device commands are not sent over this interface and are left "
           "out",
           "KEY[1,2].LAYER 0: Команды устройства не передаются через этот интерфейс и будут "
           "пропущены",
           "1,2"},
          {MessageKind::Warning,
           "KEY[1,2].LAYER 0: Bytes are not sent over this interface and are left out",
           "KEY[1,2].LAYER 0: Байты не передаются через этот интерфейс и будут пропущены", "1,2"}}},
        {"set-1 codes and a key without a usage on USB",
         [](Project& p) {
             // On USB the set-1 code is dropped and WWW BACK, which has no HID usage, is sent as
             // 00; F16 has a usage, so it is not listed.
             Macro(*p.matrix.KeyAt(0, 1), 0,
                   {{ElementKind::Set1Code, 3},
                    {ElementKind::Click, kKeyWwwBack},
                    {ElementKind::Click, kKeyF16}});
         },
         Keys(kZeptUsbEncoding),
         {{MessageKind::Warning,
           "KEY[0,1].LAYER 0: Set 1 scan codes are not sent over this interface and are left "
           "out",
           "KEY[0,1].LAYER 0: Скан-коды набора 1 не передаются через этот интерфейс и будут "
           "пропущены",
           "0,1"},
          {MessageKind::Warning, kSentAs00 + "(WWW BACK)", kSentAs00Russian + "(WWW BACK)",
           "0,1"}}},
        {"keys without a set-2 code are named once each, in the order met",
         [](Project& p) {
             // Traced: F16 is met on press and on release but is named once. WWW BACK has a set-2
             // code and is skipped. Shift has none. The Click of Pause includes a release with no
             // break code. This gives "(F16, Shift, Pause)".
             Macro(*p.matrix.KeyAt(0, 1), 0,
                   {{ElementKind::KeyDown, kKeyF16},
                    {ElementKind::Click, kKeyWwwBack},
                    {ElementKind::Click, kKeyShift},
                    {ElementKind::Click, kKeyPause}},
                   {{ElementKind::KeyUp, kKeyF16}});
         },
         Keys(kZeptPs2Encoding),
         {{MessageKind::Warning, kSentAs00 + "(F16, Shift, Pause)",
           kSentAs00Russian + "(F16, Shift, Pause)", "0,1"}}},
        {"the first generation sends keys without a code as 00 too",
         [](Project& p) {
             Macro(*p.matrix.KeyAt(0, 1), 0, {{ElementKind::KeyDown, kKeyF16}},
                   {{ElementKind::KeyUp, kKeyF16}});
         },
         Keys(kVantPs2Encoding),
         {{MessageKind::Warning, kSentAs00 + "(F16)", kSentAs00Russian + "(F16)", "0,1"}}},
        {"a press of Pause has a code, its release none",
         [](Project& p) {
             // Only key (0,1) releases Pause; key (0,2) only presses it and so draws no warning.
             Macro(*p.matrix.KeyAt(0, 1), 0, {{ElementKind::KeyDown, kKeyPause}},
                   {{ElementKind::KeyUp, kKeyPause}});
             Macro(*p.matrix.KeyAt(0, 2), 0, {{ElementKind::KeyDown, kKeyPause}});
         },
         Keys(kZeptPs2Encoding),
         {{MessageKind::Warning, kSentAs00 + "(Pause)", kSentAs00Russian + "(Pause)", "0,1"}}},
        {"key presses on RS232, where the byte 0xFF is carried",
         [](Project& p) {
             // Key (0,0) is warned as well, for the press and release of A set in the Project
             // constructor, while the character 0xFF passes on this RS232 encoding.
             Macro(*p.matrix.KeyAt(3, 0), 0,
                   {{ElementKind::Character, 0xFF}, {ElementKind::Click, kKeyB}});
         },
         Keys(kZeptRs232Encoding),
         {{MessageKind::Warning,
           "KEY[0,0].LAYER 0: Key presses and releases are not sent over this interface and "
           "are left out",
           "KEY[0,0].LAYER 0: Нажатия и отпускания клавиш не передаются через этот интерфейс "
           "и будут пропущены",
           "0,0"},
          {MessageKind::Warning,
           "KEY[3,0].LAYER 0: Key presses and releases are not sent over this interface and "
           "are left out",
           "KEY[3,0].LAYER 0: Нажатия и отпускания клавиш не передаются через этот интерфейс "
           "и будут пропущены",
           "3,0"}}},
        {"the byte 0xFF on a first-generation RS232 keyboard, told once",
         [](Project& p) {
             // Clearing key (0,0) removes its key presses, so the only message is about 0xFF. The
             // character 0xFF and the raw byte 0xFF give one warning between them, and 0xFE
             // passes.
             p.matrix.KeyAt(0, 0)->Layers[0].Clear();
             Macro(*p.matrix.KeyAt(3, 0), 0,
                   {{ElementKind::Character, 0xFF},
                    {ElementKind::RawByte, 0xFF},
                    {ElementKind::RawByte, 0xFE}});
         },
         Keys(kVantRs232Encoding),
         {{MessageKind::Warning,
           "KEY[3,0].LAYER 0: The byte 0xFF cannot be sent over this interface and is left out",
           "KEY[3,0].LAYER 0: Байт 0xFF не может быть передан через этот интерфейс и будет "
           "пропущен",
           "3,0"}}},
        {"free access on USB, told once for all layers",
         [](Project& p) {
             // With two layers, the free-access key type is still reported once, against layer 0.
             p.layerCount = 2;
             p.matrix.KeyAt(2, 2)->KeyType = kKeyTypeFreeAccess;
         },
         Keys(kZeptUsbEncoding),
         {{MessageKind::Warning,
           "KEY[2,2].LAYER 0: This key type is not supported by the interface and is left out",
           "KEY[2,2].LAYER 0: Этот тип клавиши не поддерживается интерфейсом и будет пропущен",
           "2,2"}}},
        {"free access on a second-generation PS/2 keyboard",
         [](Project& p) { p.matrix.KeyAt(2, 2)->KeyType = kKeyTypeFreeAccess; },
         Keys(kZeptPs2Encoding),
         {}},
        {"access level and Caps action on the first generation",
         [](Project& p) {
             // The step-up key type itself draws no message; only the access level and the Caps
             // action do, each as its own warning.
             p.matrix.KeyAt(0, 3)->KeyType = kKeyTypeStepUp;
             p.matrix.KeyAt(0, 3)->Layers[0].AccessLevel = 2;
             p.matrix.KeyAt(0, 3)->Layers[0].CapsAction = LockAction::ForceOn;
         },
         Keys(kVantPs2Encoding),
         {{MessageKind::Warning,
           "KEY[0,3].LAYER 0: The device has no access levels: the key's access level is "
           "ignored",
           "KEY[0,3].LAYER 0: Устройство не поддерживает уровни доступа: уровень доступа "
           "клавиши не учитывается",
           "0,3"},
          {MessageKind::Warning,
           "KEY[0,3].LAYER 0: The device does not set Caps Lock or Num Lock: the key's Caps "
           "and Num actions are ignored",
           "KEY[0,3].LAYER 0: Устройство не управляет Caps Lock и Num Lock: действия клавиши "
           "с Caps и Num не учитываются",
           "0,3"}}},
        {"access level and Num action on the second generation",
         [](Project& p) {
             // The same kind of settings on second-generation USB give no message.
             p.matrix.KeyAt(0, 0)->Layers[0].AccessLevel = 3;
             p.matrix.KeyAt(0, 0)->Layers[0].NumAction = LockAction::ForceOff;
         },
         Keys(kZeptUsbEncoding),
         {}},
        {"content on layers past the layer count is not a key's loss",
         [](Project& p) {
             // Layer 3 lies past a count of 2, so the key check ignores it;
             // ReportLayersBeyondCount reports this loss instead.
             p.layerCount = 2;
             Macro(*p.matrix.KeyAt(1, 1), 3, {{ElementKind::Character, 'x'}});
         },
         Keys(kZeptPs2Encoding),
         {}},
        {"content on layers past the layer count, told once per layer",
         [](Project& p) {
             // Two keys with content on layer 3 still give a single hint, which names no item and
             // so has no " @" part in its line.
             p.layerCount = 2;
             Macro(*p.matrix.KeyAt(1, 1), 3, {{ElementKind::Character, 'x'}});
             Macro(*p.matrix.KeyAt(2, 1), 3, {{ElementKind::Click, kKeyA}});
         },
         LayersBeyondCount(),
         {{MessageKind::Hint, "Layer3 holds content beyond the layer count and is not compiled",
           "Слой3 содержит данные за пределами числа слоёв и не компилируется"}}},
        {"reader tracks: LRC without sentinels, characters in a header, a disabled track",
         [](Project& p) {
             // Tracks are numbered from 1 in the messages. Track 1 is disabled, so its header
             // character is not reported. Track 2 without sentinels loses its LRC. Track 3's
             // terminator character is dropped on first-generation PS/2.
             p.reader.Tracks[0].Enabled = false;
             p.reader.Tracks[0].Header.Add(ElementKind::Character, 'a');
             p.reader.Tracks[1].Sentinels = false;
             p.reader.Tracks[2].Terminator.Add(ElementKind::Character, ';');
             p.reader.Tracks[3].Header.Add(ElementKind::Character, 'z');  // never compiled
         },
         Reader(kVantPs2Encoding),
         {{MessageKind::Warning,
           "Track 2: The check character (LRC) is sent only with the sentinels and is left out",
           "Дорожка 2: Контрольный символ (LRC) передаётся только вместе с разделителями и "
           "будет пропущен",
           "reader"},
          {MessageKind::Warning,
           "Track 3: Characters are not sent over this interface and are left out",
           "Дорожка 3: Символы не передаются через этот интерфейс и будут пропущены", "reader"}}},
        {"the on-fail record of an advanced reader",
         [](Project& p) {
             // Here track 4 is reported although disabled, and track 2 without sentinels draws no
             // LRC message.
             p.advanced.Tracks[1].Sentinels = false;
             p.advanced.Tracks[3].Enabled = false;
             p.advanced.Tracks[3].Terminator.Add(ElementKind::Set1Code, 5);
         },
         Reader(kZeptUsbEncoding, true),
         {{MessageKind::Warning,
           "Track 4: Set 1 scan codes are not sent over this interface and are left out",
           "Дорожка 4: Скан-коды набора 1 не передаются через этот интерфейс и будут "
           "пропущены",
           "reader"}}},
        {"more fingerprint users than the ZEPT table holds, and what their passwords lose",
         [](Project& p) {
             // One user more than kZeptMaxKynUsers gives the error, whose text states the limit
             // passed to the check. The unrecognised-user macro is reported under --DEFAULT--
             // before the users. The users without passwords give nothing.
             for (std::size_t i = 0; i < kZeptMaxKynUsers; ++i) {
                 AddKynUser(p.kyn, "u");
             }
             AddKynUser(p.kyn, "\xC8\xE2\xE0\xED").Password.Add(ElementKind::Character, 'a');
             p.kyn.UnrecognisedUserMacro.Add(ElementKind::RawByte, 1);
         },
         [](TErrorManager& errors, const Project& p) {
             CheckKynEncoding(errors, p.kyn, kZeptPs2Encoding, kZeptMaxKynUsers);
         },
         {{MessageKind::Error, "KYN: Too many users for the device, the most it holds is 97",
           "KYN: Слишком много пользователей для устройства, наибольшее допустимое число: 97",
           "kyn"},
          {MessageKind::Warning,
           "KYN fingerprint reader: User's(--DEFAULT--): Bytes are not sent over this "
           "interface and are left out",
           "KYN считыватель отпечатков: Пароль пользователя(--DEFAULT--): Байты не передаются "
           "через этот интерфейс и будут пропущены",
           "kyn"},
          {MessageKind::Warning,
           "KYN fingerprint reader: User's(Иван): Characters are not sent over this interface "
           "and are left out",
           "KYN считыватель отпечатков: Пароль пользователя(Иван): Символы не передаются через "
           "этот интерфейс и будут пропущены",
           "kyn"}}},
        {"a fingerprint module in transparent mode compiles no users",
         [](Project& p) {
             p.kyn.Mode = TKYNData::kModeTransparent;
             AddKynUser(p.kyn, "u").Password.Add(ElementKind::Character, 'a');
             AddKynUser(p.kyn, "v");
         },
         [](TErrorManager& errors, const Project& p) {
             // Two users exceed the limit of 1, yet transparent mode gives neither the count error
             // nor the password's character warning.
             CheckKynEncoding(errors, p.kyn, kZeptPs2Encoding, 1);
         },
         {}},
        {"touch-memory users on RS232",
         [](Project& p) {
             AddTouchUser(p.touch, "Petr").Password.Add(ElementKind::Click, kKeyA);
             AddTouchUser(p.touch, "Anna").Password.Add(ElementKind::Character, 'a');
         },
         [](TErrorManager& errors, const Project& p) {
             // Two users against a limit of 1 give the error first; Petr's key press is dropped on
             // RS232, while Anna's character is carried.
             CheckTouchEncoding(errors, p.touch, kZeptRs232Encoding, 1);
         },
         {{MessageKind::Error, "TOUCH: Too many users for the device, the most it holds is 1",
           "TOUCH: Слишком много пользователей для устройства, наибольшее допустимое число: 1",
           "touch"},
          {MessageKind::Warning,
           "Touch reader: User's(Petr): Key presses and releases are not sent over this "
           "interface and are left out",
           "Touch модуль: Пароль пользователя(Petr): Нажатия и отпускания клавиш не "
           "передаются через этот интерфейс и будут пропущены",
           "touch"}}},
        {"a merged key past the numbered ones",
         [](Project&) {},
         [](TErrorManager& errors, const Project& p) {
             const TContainerAbstractKey& key = *p.matrix.KeyAt(1, 4);
             // The prefix is built for layer 2, and the message uses it as given, naming the key
             // by its cell.
             ReportMergedKeyAsSingle(errors, key, KeyPrefix(key, 2));
         },
         {{MessageKind::Warning,
           "KEY[1,4].LAYER 2: Too many merged keys: this key is compiled as a single key and "
           "its other cells stay empty",
           "KEY[1,4].LAYER 2: Слишком много объединённых клавиш: клавиша компилируется как "
           "одиночная, остальные её ячейки остаются пустыми",
           "1,4"}}},
    };
    return cases;
}

class EncodingChecksTest : public testing::CompilerTextsTest {};

// A new Project per case keeps setUp edits from reaching other cases, and a new TErrorManager per
// language keeps the two runs apart; the fixture's TearDown restores English afterwards.
TEST_F(EncodingChecksTest, EachCheckTellsExactlyWhatItsEncodingLosesInBothLanguages) {
    for (const EncodingCase& c : EncodingCases()) {
        SCOPED_TRACE(c.name);
        Project project;
        c.setUp(project);
        for (const int language : {StringTable::kEnglish, StringTable::kRussian}) {
            Strings().SetLanguage(language);
            TErrorManager errors;
            c.check(errors, project);
            EXPECT_EQ(testing::Lines(errors, project.Names()),
                      testing::ExpectedLines(c.expected, language));
        }
    }
}

// Runs three checks into one manager on first-generation PS/2 with two layers. The expected lines
// put the layer-0 key message before the layer-1 ones, and for key (2,0) the Caps message before
// the sent-as-00 one. Then come the layer hint and the reader.
TEST_F(EncodingChecksTest, AFirstGenerationProjectWithSeveralLossesHearsOfAllOfThem) {
    Project p;
    p.layerCount = 2;
    Macro(*p.matrix.KeyAt(0, 0), 1, {{ElementKind::DeviceCommand, 0x35}});
    p.matrix.KeyAt(1, 0)->KeyType = kKeyTypeFreeAccess;
    p.matrix.KeyAt(2, 0)->Layers[1].CapsAction = LockAction::ForceOff;
    Macro(*p.matrix.KeyAt(2, 0), 1, {{ElementKind::Click, kKeyF16}});
    Macro(*p.matrix.KeyAt(3, 0), 2, {{ElementKind::Click, kKeyA}});
    // LRC set with the sentinels off gives the track 1 message.
    p.reader.Tracks[0].LRC = true;
    p.reader.Tracks[0].Sentinels = false;

    TErrorManager errors;
    CheckKeyMatrixEncoding(errors, p.matrix, p.layerCount, kVantPs2Encoding);
    ReportLayersBeyondCount(errors, p.matrix, p.layerCount);
    CheckReaderEncoding(errors, p.reader, kVantPs2Encoding);
    EXPECT_EQ(testing::Lines(errors, p.Names()),
              (std::vector<std::string>{
                  "W KEY[1,0].LAYER 0: This key type is not supported by the interface and is "
                  "left out @1,0",
                  "W KEY[0,0].LAYER 1: Device commands are not sent over this interface and are "
                  "left out @0,0",
                  "W KEY[2,0].LAYER 1: The device does not set Caps Lock or Num Lock: the key's "
                  "Caps and Num actions are ignored @2,0",
                  "W KEY[2,0].LAYER 1: Key presses and releases without a code on this interface "
                  "are sent as the code 00, which types nothing(F16) @2,0",
                  "H Layer2 holds content beyond the layer count and is not compiled",
                  "W Track 1: The check character (LRC) is sent only with the sentinels and is "
                  "left out @reader",
              }));
}

TEST_F(EncodingChecksTest, AWorkingCopyOfAReaderNamesTheProjectsReader) {
    TMSRData project;
    project.Tracks[0].Header.Add(ElementKind::Character, 'a');
    TMSRData copy;
    // The copy is what gets checked, yet the one message's item is the id of the project's reader,
    // so the message names the reader in the project rather than the copy.
    copy.Assign(project);
    TErrorManager errors;
    CheckReaderEncoding(errors, copy, kZeptUsbEncoding);
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.GetItem(0).Data, project.Id());
}

}  // namespace
}  // namespace zt
