/*
 * Checks the VANT2 decoders for the PS/2, USB and RS232 interfaces by passing byte strings to
 * DecodeSequence and comparing the key type it returns, the num and caps lock actions it writes
 * back, and the elements left in the sequence. Decode wraps one such call and gathers all three
 * results into a Decoded value. The table test runs every case through that helper against one of
 * the three decoders. The second test checks that lock commands come back through the two
 * out-parameters and add no elements.
 */
#include "compilers/vant2DeCompiler.h"

#include <gtest/gtest.h>

#include "sequenceHelpers.h"

namespace zt {
namespace {

using namespace zt::testing;

// Both lock fields start at DontChange, so a case can tell whether the decoder wrote to them at
// all.
struct Decoded {
    std::int32_t keyType = 0;
    LockAction num = LockAction::DontChange;
    LockAction caps = LockAction::DontChange;
    ElementList elements;
};

// Returns the key type from DecodeSequence together with the lock actions it wrote and the
// elements the sequence holds afterwards.
Decoded Decode(const TAbstractVANT2Decompiler& decoder, const TBytes& bytes) {
    TKeySequence sequence;
    // The pause put in first must be gone afterwards, which shows the decoder replaced the
    // sequence rather than appending to it.
    Fill(sequence, {Pause(9)});  // decoding starts from an empty sequence
    Decoded result;
    result.keyType = decoder.DecodeSequence(sequence, bytes, result.num, result.caps);
    result.elements = ElementsOf(sequence);
    return result;
}

// One table row: the input bytes and the key type and elements expected back. The name is streamed
// into each failure message.
struct DecodeCase {
    const char* name;
    const TAbstractVANT2Decompiler* decoder;
    TBytes bytes;
    std::int32_t keyType;
    ElementList elements;
};

TEST(Vant2DeCompilerTest, DecodesTheSequencesOfEachInterface) {
    // The decoders are held as pointers so that one vector of aggregates can mix all three
    // interfaces.
    const TAbstractVANT2Decompiler* ps2 = &VANT2_PS_DeCompiler();
    const TAbstractVANT2Decompiler* usb = &VANT2_USB_DeCompiler();
    const TAbstractVANT2Decompiler* rs232 = &VANT2_RS232_DeCompiler();
    // In the rows shown, a case that stops at a key-type command expects a nonzero key type and no
    // elements. For example, "PS/2 shift to layer 2" returns 3 although a 1C follows the command.
    // Rows that only pass over a command, such as a pause, a lock action or an unknown command,
    // return 0 and keep decoding.
    const std::vector<DecodeCase> cases = {
        {"PS/2 make and break of one key is a click", ps2, {0x1C, 0xF0, 0x1C}, 0, {Click(kKeyA)}},
        {"PS/2 nested keys", ps2, {0x1C, 0x32, 0xF0, 0x32, 0xF0, 0x1C}, 0,
         {Down(kKeyA), Click(kKeyB), Up(kKeyA)}},
        {"PS/2 extended codes", ps2, {0xE0, 0x7D, 0xFF, 0x52, 0xE0, 0xF0, 0x7D}, 0,
         {Down(kKeyPageUp), Pause(2), Up(kKeyPageUp)}},
        // No key sends 7F: it is the set-2 string of set-1 record 85.
        {"PS/2 set-1 code no key has", ps2, {0x7F}, 0, {Set1(85)}},
        {"PS/2 escaped data byte that no code starts", ps2, {0xFE, 0xDF, 0x1C, 0xF0, 0x1C}, 0,
         {Click(kKeyA)}},
        {"PS/2 escaped byte inside a code", ps2, {0xE0, 0xFE, 0xD0, 0x7D}, 0, {Up(kKeyPageUp)}},
        {"PS/2 key down and up around a command that adds nothing is a click", ps2,
         {0x1C, 0xFF, 0x62, 0xF0, 0x1C}, 0, {Click(kKeyA)}},
        {"PS/2 only a key up of the last key down merges", ps2,
         {0x1C, 0x32, 0xF0, 0x1C, 0xF0, 0x32}, 0,
         {Down(kKeyA), Down(kKeyB), Up(kKeyA), Up(kKeyB)}},
        {"PS/2 shift to layer 2 ends the decoding", ps2, {0xFF, 0x22, 0x1C}, 3, {}},
        {"PS/2 lock to layer 1", ps2, {0xFF, 0x31}, 6, {}},
        {"PS/2 step up and step down", ps2, {0xFF, 0x38}, 9, {}},
        {"PS/2 step down", ps2, {0xFF, 0x39}, 10, {}},
        {"PS/2 free access mode", ps2, {0xFF, 0x35}, 11, {}},
        {"PS/2 other commands are passed over", ps2, {0xFF, 0x2A, 0xFF, 0xA4, 0x1C, 0xF0, 0x1C},
         0, {Click(kKeyA)}},
        {"PS/2 command prefix at the end", ps2, {0x1C, 0xF0, 0x1C, 0xFF}, 0, {Click(kKeyA)}},
        {"USB runs", usb, {0xFC, 0x04, 0xFD, 0x04}, 0, {Down(kKeyA), Up(kKeyA)}},
        {"USB run markers between usages", usb, {0x04, 0x05, 0xFC, 0x04, 0xFB, 0x05}, 0,
         {Click(kKeyA), Click(kKeyB), Down(kKeyA), Click(kKeyB)}},
        {"USB starts with clicks", usb, {0x04, 0x05, 0xFF, 0x55}, 0,
         {Click(kKeyA), Click(kKeyB), Pause(5)}},
        {"USB does not know free access mode", usb, {0xFF, 0x35, 0x04}, 0, {Click(kKeyA)}},
        {"USB usage without key", usb, {0xFB, 0xF0}, 0, {}},
        {"USB Help", usb, {0x75}, 0, {Click(kKeyHelp)}},
        // Images written with the earlier key table carry Page Up's usage for HELP, which is
        // what such a keyboard sends, and the code 00 for F15 on PS/2.
        {"USB usage of HELP in earlier images", usb, {0x4B}, 0, {Click(kKeyPageUp)}},
        {"PS/2 F15", ps2, {0x3F, 0xF0, 0x3F}, 0, {Click(kKeyF15)}},
        {"PS/2 F15 in earlier images", ps2, {0x00, 0x00}, 0, {Down(kKeyShift), Down(kKeyShift)}},
        {"RS232 characters and raw bytes", rs232, {0x41, 0x7A, 0x0D}, 0,
         {Char('A'), Char('z'), Raw(0x0D)}},
        {"RS232 escaped bytes", rs232, {0xFE, 0xDF, 0xFE, 0xDE, 0x7F, 0x98}, 0,
         {Char(0xFF), Char(0xFE), Raw(0x7F), Raw(0x98)}},
        {"RS232 shift to layer 1", rs232, {0xFF, 0x21}, 2, {}},
    };
    // Each row decodes into a fresh sequence through Decode, so no row sees elements left by
    // another.
    for (const DecodeCase& c : cases) {
        const Decoded decoded = Decode(*c.decoder, c.bytes);
        EXPECT_EQ(decoded.keyType, c.keyType) << c.name;
        EXPECT_EQ(decoded.elements, c.elements) << c.name;
    }
}

// A caps command and a num command placed before a click set the two out-parameters and leave only
// the click as an element.
TEST(Vant2DeCompilerTest, CapsAndNumCommandsComeBackAsActions) {
    const Decoded decoded =
        Decode(VANT2_PS_DeCompiler(), {0xFF, 0x63, 0xFF, 0x60, 0x1C, 0xF0, 0x1C});
    EXPECT_EQ(decoded.caps, LockAction::ForceOn);
    EXPECT_EQ(decoded.num, LockAction::ForceOff);
    EXPECT_EQ(decoded.elements, (ElementList{Click(kKeyA)}));

    // On USB the two lock commands come before a shift command. Decoding still reports both lock
    // actions and then ends with key type 2.
    const Decoded shift = Decode(VANT2_USB_DeCompiler(), {0xFF, 0x62, 0xFF, 0x61, 0xFF, 0x21});
    EXPECT_EQ(shift.caps, LockAction::ForceOff);
    EXPECT_EQ(shift.num, LockAction::ForceOn);
    EXPECT_EQ(shift.keyType, 2);
}

}  // namespace
}  // namespace zt
