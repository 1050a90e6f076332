// A macro made in a capture edit, compiled into a device's encoding and read back from it,
// comes back into the edit with every element: pauses longer than one device command are kept
// by the edit and split by the compiler, never turned into another command.

#include <gtest/gtest.h>

#include <span>
#include <utility>

#include "capture_fixtures.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptSequenceEncodings.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/editKeyCapture.h"
#include "model/KeyConsts.h"

namespace zt {
namespace {

using namespace zt::testing;
using namespace zt::capture_test;

// A set-1 code that no key sends: the image keeps it apart from the keys.
constexpr int kSet1NoKey = 85;

class CaptureRoundTrip : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterTexts(); }

    // Compiles the edit's macro as a key-down part, reads it back and loads it into the edit.
    static void RoundTrip(TCaptureEdit& edit,
                          TBytes (*encode)(bool, std::int32_t, const TKeySequence&),
                          const TAbstractVANT2Decompiler& decoder) {
        TKeySequence macro;
        edit.GetSequence(macro);
        const TBytes image = encode(true, kKeyTypeMacro, macro);
        TKeySequence readBack;
        LockAction num = LockAction::DontChange;
        LockAction caps = LockAction::DontChange;
        EXPECT_EQ(decoder.DecodeSequence(readBack, image, num, caps), kKeyTypeMacro);
        // A pause never becomes a Num Lock or Caps Lock command.
        EXPECT_EQ(num, LockAction::DontChange);
        EXPECT_EQ(caps, LockAction::DontChange);
        edit.SetSequence(readBack);
    }

    // What a macro ending in a pause of 1,6 s comes back as: the pause split at the longest
    // one a command holds.
    static ElementList WithLastPauseSplit(ElementList made) {
        made.back() = Pause(15);
        made.push_back(Pause(1));
        return made;
    }

    static void Capture(TCustomKeyCaptureEdit& edit, std::span<const std::pair<int, bool>> keys) {
        for (const auto& [key, down] : keys) {
            edit.KeyCaptured(key, down);
        }
    }
};

TEST_F(CaptureRoundTrip, KeyMacroOfAPs2KeyboardComesBackWhole) {
    TKeyCaptureEdit edit(nullptr, nullptr);
    edit.SetAdvancedMode(true);
    const std::pair<int, bool> keys[] = {{kKeyLeftShift, true},  {kKeyA, true},  {kKeyA, false},
                                         {kKeyLeftShift, false}, {kKeyA, true},  {kKeyB, true},
                                         {kKeyA, false},         {kKeyB, false}, {kKeyHome, true},
                                         {kKeyHome, false}};
    Capture(edit, keys);
    edit.InsertPause(5);
    edit.SetPicker([](const std::vector<PickLine>&) { return kSet1NoKey; });
    edit.InsertSet1CodeFromList();
    edit.InsertPause(16);
    const ElementList made = {Down(kKeyLeftShift), Click(kKeyA),    Up(kKeyLeftShift),
                              Down(kKeyA),         Down(kKeyB),     Up(kKeyA),
                              Up(kKeyB),           Click(kKeyHome), Pause(5),
                              Set1(kSet1NoKey),    Pause(16)};
    ASSERT_EQ(MacroOf(edit), made);

    RoundTrip(edit, EncodePS2Sequence, VANT2_PS_DeCompiler());

    EXPECT_EQ(MacroOf(edit), WithLastPauseSplit(made));
}

TEST_F(CaptureRoundTrip, KeyMacroOfAUsbKeyboardComesBackWholeAndOffersNoSet1Code) {
    TKeyCaptureEdit edit(nullptr, nullptr);
    edit.SetHideSet1Code(true);
    const std::pair<int, bool> keys[] = {{kKeyA, true}, {kKeyA, false}, {kKeyLeftCtrl, true},
                                         {kKeyC, true}, {kKeyC, false}, {kKeyLeftCtrl, false}};
    Capture(edit, keys);
    edit.InsertPause(16);
    const ElementList made = {Click(kKeyA), Down(kKeyLeftCtrl), Click(kKeyC), Up(kKeyLeftCtrl),
                              Pause(16)};
    ASSERT_EQ(MacroOf(edit), made);

    RoundTrip(edit, EncodeUSBSequence, VANT2_USB_DeCompiler());

    EXPECT_EQ(MacroOf(edit), WithLastPauseSplit(made));
}

TEST_F(CaptureRoundTrip, CharacterMacroComesBackWhole) {
    TAsciiCaptureEdit edit;
    for (const std::uint8_t byte :
         {std::uint8_t{'A'}, std::uint8_t{0xE6}, std::uint8_t{0x20}, std::uint8_t{0x02},
          std::uint8_t{0x1B}, std::uint8_t{'~'}, std::uint8_t{0xFF}, std::uint8_t{0x98}}) {
        edit.AddCharItem(byte);
    }
    edit.InsertPause(16);
    const ElementList made = {Char('A'), Char(0xE6), Char(0x20), Raw(0x02), Raw(0x1B),
                              Char('~'), Char(0xFF), Raw(0x98),  Pause(16)};
    ASSERT_EQ(MacroOf(edit), made);

    RoundTrip(edit, EncodeRS232Sequence, VANT2_RS232_DeCompiler());

    EXPECT_EQ(MacroOf(edit), WithLastPauseSplit(made));
}

TEST_F(CaptureRoundTrip, EnterAndBackSpaceComeBackAsTheSameBytesShownAsRawBytes) {
    // The image does not say whether a byte was typed as a character or entered as a raw
    // byte; the decompiler reads control bytes as raw bytes.
    TAsciiCaptureEdit edit;
    edit.AddCharItem(0x0D);
    edit.AddCharItem(0x08);
    ASSERT_EQ(MacroOf(edit), (ElementList{Char(0x0D), Char(0x08)}));
    TKeySequence typed;
    edit.GetSequence(typed);

    RoundTrip(edit, EncodeRS232Sequence, VANT2_RS232_DeCompiler());

    EXPECT_EQ(MacroOf(edit), (ElementList{Raw(0x0D), Raw(0x08)}));
    TKeySequence readBack;
    edit.GetSequence(readBack);
    EXPECT_EQ(EncodeRS232Sequence(true, kKeyTypeMacro, readBack),
              EncodeRS232Sequence(true, kKeyTypeMacro, typed));
}

}  // namespace
}  // namespace zt
