// What the key capture makes of what it receives, without a window: the set-1 bytes of the
// PS/2 port, the codes of the window system's key events, and the modifier marks of a macro.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "editors/capture/keyCaptureMarks.h"
#include "editors/capture/keyEventMapping.h"
#include "editors/capture/set1Decoder.h"
#include "model/KeyConsts.h"
#include "support/key_sequences.h"

namespace zt {
namespace {

using namespace zt::testing;
using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<Set1Event>;

// Qt names a letter key by its upper-case letter: Ф, on the A key of a Russian layout.
constexpr int kQtKeyCyrillicEf = 0x0424;

}  // namespace

// Defined in zt, outside the anonymous namespace, for gtest to print a failed event as
// kind:key:byte instead of raw memory.
void PrintTo(const Set1Event& event, std::ostream* out) {
    *out << static_cast<int>(event.What) << ':' << event.Key << ':' << int{event.Byte};
}

namespace {

// Key events carry byte 0; unknown-byte events carry key 0 and the byte itself.
Set1Event KeyDown(int key) {
    return {Set1Event::Kind::KeyDown, key, 0};
}
Set1Event KeyUp(int key) {
    return {Set1Event::Kind::KeyUp, key, 0};
}
Set1Event Unknown(std::uint8_t byte) {
    return {Set1Event::Kind::UnknownByte, 0, byte};
}

// Feeds the reads one after the other, taking every event each read completes.
Events Decode(const std::vector<Bytes>& reads) {
    // One decoder serves every read, so a code split between reads, such as E0 then 47, completes
    // on the later read.
    Set1StreamDecoder decoder;
    Events events;
    for (const Bytes& read : reads) {
        decoder.Feed(read);
        Set1Event event;
        // Each read is drained at once, keeping the events in arrival order.
        while (decoder.Next(event)) {
            events.push_back(event);
        }
    }
    return events;
}

TEST(Set1StreamDecoder, TurnsTheKeyboardsBytesIntoKeyEventsAndLeavesStatusBytesUnknown) {
    struct Case {
        const char* name;
        std::vector<Bytes> reads;
        Events expected;
    };
    // 0x47 alone is the keypad 7 but after E0 it is Home. AA is a left Shift release only while
    // that key is down, otherwise unknown. After E0, a byte that completes no extended code gives
    // two unknown bytes.
    const Case cases[] = {
        {"make and break", {{0x1E, 0x9E}}, {KeyDown(kKeyA), KeyUp(kKeyA)}},
        {"overlapping keys",
         {{0x1E, 0x30, 0x9E, 0xB0}},
         {KeyDown(kKeyA), KeyDown(kKeyB), KeyUp(kKeyA), KeyUp(kKeyB)}},
        {"extended key", {{0xE0, 0x4B, 0xE0, 0xCB}}, {KeyDown(kKeyLeft), KeyUp(kKeyLeft)}},
        {"keypad key that shares its code with an extended one",
         {{0x47, 0xC7}},
         {KeyDown(kKeyNum7), KeyUp(kKeyNum7)}},
        {"code split between reads",
         {{0xE0}, {0x47, 0xE0}, {0xC7}},
         {KeyDown(kKeyHome), KeyUp(kKeyHome)}},
        {"Pause's long make, split, goes down and at once up",
         {{0xE1, 0x1D, 0x45}, {0xE1, 0x9D, 0xC5}},
         {KeyDown(kKeyPause), KeyUp(kKeyPause)}},
        {"status bytes of a keyboard are no keys",
         {{0x00, 0xAA, 0xFA, 0xFE}},
         {Unknown(0x00), Unknown(0xAA), Unknown(0xFA), Unknown(0xFE)}},
        {"AA releases the left Shift key only while it is down",
         {{0x2A, 0x1E, 0x9E, 0xAA, 0xAA}},
         {KeyDown(kKeyLeftShift), KeyDown(kKeyA), KeyUp(kKeyA), KeyUp(kKeyLeftShift),
          Unknown(0xAA)}},
        {"a prefix goes with the byte after it",
         {{0xE0, 0x2A, 0xE0, 0x47, 0xE0, 0xC7, 0xE0, 0xAA}},
         {Unknown(0xE0), Unknown(0x2A), KeyDown(kKeyHome), KeyUp(kKeyHome), Unknown(0xE0),
          Unknown(0xAA)}},
        {"a byte that starts no code", {{0x7A, 0x1E}}, {Unknown(0x7A), KeyDown(kKeyA)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.reads), c.expected) << c.name;
    }
}

TEST(Set1StreamDecoder, KeepsAPartialCodeUntilItCompletesAndBoundsWhatItKeeps) {
    Set1StreamDecoder decoder;
    const Bytes pausePart{0xE1, 0x1D};
    // E1 1D is only the start of Pause's six-byte code, so no event comes and both bytes stay
    // pending.
    decoder.Feed(pausePart);
    Set1Event event;
    EXPECT_FALSE(decoder.Next(event));
    EXPECT_EQ(decoder.Pending(), 2u);

    // A keyboard that never completes its code cannot make the decoder grow without end.
    const Bytes flood(Set1StreamDecoder::kBufferSize, 0xE1);
    // Feed returns how many bytes it took: the buffer already holds 2, so it takes kBufferSize - 2
    // and then nothing.
    EXPECT_EQ(decoder.Feed(flood), Set1StreamDecoder::kBufferSize - 2);
    EXPECT_EQ(decoder.Feed(flood), 0u);
    int events = 0;
    while (decoder.Next(event)) {
        ++events;
    }
    // Draining turns the stuck prefixes into events and leaves at most five bytes, fewer than one
    // whole Pause code.
    EXPECT_LE(decoder.Pending(), 5u);
    EXPECT_GT(events, 0);

    decoder.Reset();
    EXPECT_EQ(decoder.Pending(), 0u);
}

TEST(KeyFromKeyEvent, FindsTheKeyByItsScanCodeWhateverTheLayoutAndByTheQtKeyWithoutOne) {
    constexpr std::uint32_t kXkb = 8;  // X11 and Wayland key codes are Linux codes plus 8
    struct Case {
        const char* name;
        KeyEventCodes codes;
        int expected;
    };
    // A scan code decides over the layout's key; without one, the Qt key, the keypad modifier or
    // the keysym (0xFFE2 for the right Shift) decides; 0 means no key was found.
    const Case cases[] = {
        {"letter", {30 + kXkb, 0, Qt::Key_A, {}}, kKeyA},
        {"the same key on a Russian layout", {30 + kXkb, 0x6c6, kQtKeyCyrillicEf, {}}, kKeyA},
        {"extended key", {102 + kXkb, 0, Qt::Key_Home, {}}, kKeyHome},
        {"keypad key with Num Lock off",
         {71 + kXkb, 0, Qt::Key_Home, Qt::KeypadModifier},
         kKeyNum7},
        {"right Ctrl", {97 + kXkb, 0, Qt::Key_Control, Qt::ControlModifier}, kKeyRightCtrl},
        {"AltGr", {100 + kXkb, 0, Qt::Key_AltGr, {}}, kKeyRightAlt},
        {"Pause", {119 + kXkb, 0, Qt::Key_Pause, {}}, kKeyPause},
        {"no scan code: the Qt key", {0, 0, Qt::Key_B, {}}, kKeyB},
        {"no scan code: keypad digit", {0, 0, Qt::Key_7, Qt::KeypadModifier}, kKeyNum7},
        {"no scan code: right Shift by its keysym", {0, 0xFFE2, Qt::Key_Shift, {}}, kKeyRightShift},
        {"no scan code: left Shift", {0, 0, Qt::Key_Shift, {}}, kKeyLeftShift},
        {"no scan code: shifted digit", {0, 0, Qt::Key_Exclam, Qt::ShiftModifier}, 24},
        {"a scan code the table lacks: the Qt key", {250 + kXkb, 0, Qt::Key_F2, {}}, 81},
        {"nothing known", {0, 0, kQtKeyCyrillicEf, {}}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromKeyEvent(c.codes), c.expected) << c.name;
    }
}

// Each entry holds the modifiers held before and after an item, then its frame and text colours.
// An item that changes a modifier takes that modifier's colour; any other item is grey with black
// text.
TEST(ModifierMarks, ShowOnBothSidesOfEveryItemWhichModifiersTheMacroHoldsThere) {
    const ElementList macro = {
        Down(kKeyLeftShift), Click(kKeyA),        Down(kKeyRightCtrl), Pause(5),
        Up(kKeyLeftShift),   Set1(kKeyLeftShift), Up(kKeyRightCtrl)};
    const std::vector<ModifierMarks> marks = ComputeModifierMarks(macro);
    ASSERT_EQ(marks.size(), macro.size());
    const std::uint8_t shift = kMarkShift;
    const std::uint8_t both = kMarkShift | kMarkCtrl;
    const std::uint8_t ctrl = kMarkCtrl;
    const std::vector<ModifierMarks> expected = {
        {0, shift, kShiftGreen, kShiftGreen},
        {shift, shift, kItemFrameGrey, kItemTextBlack},
        {shift, both, kCtrlRed, kCtrlRed},
        {both, both, kItemFrameGrey, kItemTextBlack},
        {both, ctrl, kShiftGreen, kShiftGreen},
        // A set-1 code whose record number happens to be a modifier's key number is no key.
        {ctrl, ctrl, kItemFrameGrey, kItemTextBlack},
        {ctrl, 0, kCtrlRed, kCtrlRed},
    };
    EXPECT_EQ(marks, expected);
    // A click presses and releases Alt, so nothing is held on either side, yet the item still
    // takes Alt's colour.
    EXPECT_EQ(ComputeModifierMarks(ElementList{Click(kKeyLeftAlt)}).front(),
              (ModifierMarks{0, 0, kAltBlue, kAltBlue}));
}

}  // namespace
}  // namespace zt
