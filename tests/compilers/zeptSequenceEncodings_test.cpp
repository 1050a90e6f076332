/*
 * Checks the bytes that the three interface encoders produce for key sequences and key types.
 * EncodeWith fills a TKeySequence from the helper elements and passes it to the encoder that
 * Interface picks, so each table row names only the interface, the elements and the expected
 * bytes. The macro table encodes a press of a macro key. The key type table checks that other
 * types write a fixed command whatever the sequence holds, and that the command is the same on
 * every interface.
 */
#include "compilers/zeptSequenceEncodings.h"

#include <gtest/gtest.h>

#include <limits>

#include "compilers/abstractcompiler.h"
#include "sequenceHelpers.h"

namespace zt {
namespace {

using namespace zt::testing;

enum class Interface { PS2, USB, RS232 };

TBytes EncodeWith(Interface interface, bool isDown, std::int32_t keyType,
                  const ElementList& elements) {
    TKeySequence sequence;
    Fill(sequence, elements);
    switch (interface) {
        case Interface::PS2:
            return EncodePS2Sequence(isDown, keyType, sequence);
        case Interface::USB:
            return EncodeUSBSequence(isDown, keyType, sequence);
        case Interface::RS232:
            return EncodeRS232Sequence(isDown, keyType, sequence);
    }
    // Reached only for a value outside the three enumerators; it keeps every path of the function
    // returning.
    return {};
}

// One row of the macro table; name is streamed with a failed expectation so the failing row can be
// told apart.
struct MacroCase {
    const char* name;
    Interface interface;
    ElementList elements;
    TBytes expected;
};

TEST(ZeptSequenceEncodingsTest, MacroElementsEncodeAsEachInterfaceSendsThem) {
    // Read together, the pause rows give 0xFF followed by 0x50 plus the pause: 0 gives 0x50, 3
    // gives 0x53 and 15 gives 0x5F. A pause of 20 goes out as 15 then 5 (0x5F, 0x55), and 30 as
    // two 15s. In the USB rows a run of downs opens with 0xFC, a run of ups with 0xFD and clicks
    // with 0xFB, and a pause between clicks starts no new run. RS232 escapes FE and FF as FE
    // followed by the byte less 0x20.
    const std::vector<MacroCase> cases = {
        {"PS/2 click A", Interface::PS2, {Click(kKeyA)}, {0x1C, 0xF0, 0x1C}},
        {"PS/2 pause 3", Interface::PS2, {Pause(3)}, {0xFF, 0x53}},
        {"PS/2 set-1 record 14", Interface::PS2, {Set1(14)}, {0x66}},
        {"PS/2 extended key down and up", Interface::PS2, {Down(kKeyPageUp), Up(kKeyPageUp)},
         {0xE0, 0x7D, 0xE0, 0xF0, 0x7D}},
        {"PS/2 device command goes out raw", Interface::PS2, {Command(0xFF)}, {0xFF, 0xFF}},
        {"PS/2 has no characters or raw bytes", Interface::PS2, {Char('a'), Raw(0x1B)}, {}},
        {"USB runs", Interface::USB, {Down(kKeyA), Down(kKeyB), Pause(2), Up(kKeyB), Up(kKeyA)},
         {0xFC, 0x04, 0x05, 0xFF, 0x52, 0xFD, 0x05, 0x04}},
        {"USB clicks share one run across a pause", Interface::USB,
         {Click(kKeyA), Pause(0), Click(kKeyB)}, {0xFB, 0x04, 0xFF, 0x50, 0x05}},
        {"USB has no set-1 codes or characters", Interface::USB, {Set1(14), Char('a')}, {}},
        {"RS232 character FF is escaped", Interface::RS232, {Char(0xFF)}, {0xFE, 0xDF}},
        {"RS232 raw byte FE is escaped", Interface::RS232, {Raw(0xFE)}, {0xFE, 0xDE}},
        {"RS232 has no keys", Interface::RS232, {Down(kKeyA), Char('A')}, {0x41}},
        // A pause never becomes another command: it is split into pauses of at most 1.5 s.
        {"pause 15 is one command", Interface::RS232, {Pause(15)}, {0xFF, 0x5F}},
        {"pause 20 is split", Interface::PS2, {Pause(20)}, {0xFF, 0x5F, 0xFF, 0x55}},
        {"pause 30 is split", Interface::USB, {Pause(30)}, {0xFF, 0x5F, 0xFF, 0x5F}},
        {"values no element can hold are left out", Interface::PS2,
         {Down(0), Click(144), Pause(-1), Set1(249), Command(256)}, {}},
    };
    // Every row is encoded as a press (isDown true) of a macro key, so only the interface and the
    // elements vary between rows.
    for (const MacroCase& c : cases) {
        EXPECT_EQ(Hex(EncodeWith(c.interface, true, kKeyTypeMacro, c.elements)), Hex(c.expected))
            << c.name;
    }
}

// A pause of the largest int32 is split into two-byte parts. Splitting must stop once the output
// passes kMaxEncodedLength, so the result ends past the limit by at most one part instead of
// running to roughly 2^31 / 15 parts.
TEST(ZeptSequenceEncodingsTest, AHugePauseIsSplitOnlyUntilThePartIsTooLong) {
    const TBytes encoded = EncodeWith(Interface::USB, true, kKeyTypeMacro,
                                      {Pause(std::numeric_limits<std::int32_t>::max())});
    EXPECT_GT(encoded.size(), kMaxEncodedLength);
    EXPECT_LE(encoded.size(), kMaxEncodedLength + 2);
}

// Expected output of one key type when pressed (down) and when released (up); an empty list means
// nothing is sent.
struct KeyTypeCase {
    std::int32_t keyType;
    TBytes down;
    TBytes up;
};

TEST(ZeptSequenceEncodingsTest, KeyTypesWriteTheirCommandAndIgnoreTheSequence) {
    // Shift types send a command on release as well, 8 above their press command (0x20 then 0x28).
    // Lock and step types send nothing on release.
    const std::vector<KeyTypeCase> cases = {
        {1, {0xFF, 0x20}, {0xFF, 0x28}},  // shift to layer 0
        {3, {0xFF, 0x22}, {0xFF, 0x2A}},  // shift to layer 2
        {6, {0xFF, 0x31}, {}},            // lock to layer 1
        {8, {0xFF, 0x33}, {}},            // lock to layer 3
        {9, {0xFF, 0x38}, {}},            // step up
        {10, {0xFF, 0x39}, {}},           // step down
    };
    // The same bytes are expected on all three interfaces, and the Click(kKeyA) passed in never
    // shows in them.
    for (const Interface interface : {Interface::PS2, Interface::USB, Interface::RS232}) {
        for (const KeyTypeCase& c : cases) {
            EXPECT_EQ(EncodeWith(interface, true, c.keyType, {Click(kKeyA)}), c.down)
                << "type " << c.keyType;
            EXPECT_EQ(EncodeWith(interface, false, c.keyType, {Click(kKeyA)}), c.up)
                << "type " << c.keyType;
        }
    }
}

// Only the press on PS/2 yields bytes; the release and the other interfaces yield nothing.
TEST(ZeptSequenceEncodingsTest, FreeAccessModeHasACommandOnPs2Only) {
    EXPECT_EQ(EncodeWith(Interface::PS2, true, kKeyTypeFreeAccess, {}), (TBytes{0xFF, 0x35}));
    EXPECT_TRUE(EncodeWith(Interface::PS2, false, kKeyTypeFreeAccess, {}).empty());
    EXPECT_TRUE(EncodeWith(Interface::USB, true, kKeyTypeFreeAccess, {}).empty());
    EXPECT_TRUE(EncodeWith(Interface::RS232, true, kKeyTypeFreeAccess, {}).empty());
}

}  // namespace
}  // namespace zt
