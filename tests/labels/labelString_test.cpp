// The key-label string: what each command does when read, the shortest form written back, and
// strings that end or go wrong anywhere.

#include "labels/labelString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "label_bytes.h"

namespace zt::testing {
namespace {

struct ReadCase {
    const char* bytes;
    const char* label;
};

TEST(KeyLabelStringTest, ReadsEveryCommandIntoTheFormatOfWhatFollows) {
    const ReadCase cases[] = {
        {"", "C[]"},
        {"41 42", "C[AB]"},
        // Style bits switch on and off one by one.
        {"00 06 01 41 00 06 00 42", "C[A{b}B]"},
        {"00 07 01 00 08 01 41 00 07 00 42", "C[A{i u}B{u}]{u}"},
        {"00 06 07 41", "C[A{b}]{b}"},
        // Sizes in points, and the older size that counts 333 to 96.
        {"00 0A 0C 41", "C[A{12}]{12}"},
        {"00 01 23 41", "C[A]"},
        {"00 01 2B 41", "C[A{12}]{12}"},
        {"00 03 FF 00 00 00 41", "C[A{#000000FF}]{#000000FF}"},
        {"00 04 05 'Arial' 41", "C[A{'Arial'}]{'Arial'}"},
        {"00 04 00 41", "C[A{''}]{''}"},
        // The background holds for the whole label wherever it stands.
        {"41 00 05 11 22 33 00", "bg=00332211 C[A]"},
        // A paragraph takes the alignment of the one before it until it sets its own.
        {"41 0D 00 02 01 42", "C[A] / R[B]"},
        {"41 0D 42", "C[A] / C[B]"},
        {"00 02 01 41 0D 42", "R[A] / R[B]"},
        {"41 00 02 00 0D 0D", "L[A] / L[] / L[]"},
        // A paragraph end carries the format of its place.
        {"00 06 01 41 0D 00 06 00 42", "C[A{b}]{b} / C[B]"},
        // Any byte below 0x20 but 0x0D escapes; 0x09's operand is skipped.
        {"1F 06 01 41", "C[A{b}]{b}"},
        {"00 09 55 41", "C[A]"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(DescribeLabel(ReadKeyLabel(LabelBytes(c.bytes))), c.label) << c.bytes;
    }
}

TEST(KeyLabelStringTest, ReadsOddCommandsAndValuesAsTheFormatSays) {
    const ReadCase cases[] = {
        // A command byte 0x00 or above 0x0A is read again as the next byte.
        {"00 00 41", "C[A]"},
        {"00 0B 0A 0C 41", "C[A{12}]{12}"},
        {"00 0D 41", "C[] / C[A]"},
        {"41 0D 0A 42", "C[A] / C[B]"},
        {"00 41", "C[A]"},
        // Alignments other than 0, 1 and 2 are consumed and change nothing.
        {"00 02 03 41", "C[A]"},
        {"00 02 07 41", "C[A]"},
        // Sizes are kept as read, even those no font has.
        {"00 0A 00 41", "C[A{0}]{0}"},
        {"00 0A FF 41", "C[A{255}]{255}"},
        // All four colour bytes are kept.
        {"00 03 11 22 33 FF 41", "C[A{#FF332211}]{#FF332211}"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(DescribeLabel(ReadKeyLabel(LabelBytes(c.bytes))), c.label) << c.bytes;
    }
}

TEST(KeyLabelStringTest, AStringThatEndsInsideACommandKeepsWhatCameBefore) {
    const ReadCase cases[] = {
        {"00", "C[]"},
        {"41 00", "C[A]"},
        {"41 1F", "C[A]"},
        {"41 00 0A", "C[A]"},
        {"41 00 06", "C[A]"},
        {"41 00 03 11 22 33", "C[A]"},
        {"41 00 05 11 22", "C[A]"},
        {"41 00 04", "C[A]"},
        {"41 00 04 10 'Aria'", "C[A]"},
        {"00 06 01 41 00 04 05 'Aria'", "C[A{b}]{b}"},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(DescribeLabel(ReadKeyLabel(LabelBytes(c.bytes))), c.label) << c.bytes;
    }
}

TEST(KeyLabelStringTest, StringsInTheirShortestFormAreWrittenBackByteForByte) {
    const std::string longName(255, 'F');
    const std::vector<std::string> strings = {
        LabelBytes(""),
        LabelBytes("41 42"),
        LabelBytes("C0 E1 E2 20 C3"),  // Cyrillic text with a space
        LabelBytes("00 06 01 41 00 06 00 42"),
        LabelBytes("00 07 01 41 00 07 00 42"),
        LabelBytes("00 08 01 41 00 08 00 42"),
        LabelBytes("41 0D 00 02 01 42"),
        LabelBytes("00 02 00 41 0D 00 02 02 42 0D 00 02 01 43"),
        LabelBytes("00 05 11 22 33 00 41"),
        LabelBytes("00 03 11 22 33 FF 41"),
        LabelBytes("00 0A 00 41 00 0A FF 42"),
        // The commands stand in the order colour, size, font, bold, italic, underline.
        LabelBytes("00 03 FF 00 00 00 00 0A 0C 00 04 05 'Arial' 00 06 01 00 07 01 00 08 01 41"),
        // A paragraph end in its own format, and an empty paragraph between two others.
        LabelBytes("00 06 01 0D 41 0D 0D 00 06 00 42"),
        LabelBytes("00 04 FF") + longName + "A",
    };
    for (const std::string& bytes : strings) {
        EXPECT_EQ(HexOf(WriteKeyLabel(ReadKeyLabel(bytes))), HexOf(bytes));
    }
}

TEST(KeyLabelStringTest, OtherStringsAreWrittenInTheirShortestForm) {
    struct Case {
        const char* bytes;
        const char* canonical;
    };
    const Case cases[] = {
        {"00 01 23 41", "41"},
        {"00 01 2B 41", "00 0A 0C 41"},
        {"00 0B 0A 0C 41", "00 0A 0C 41"},
        {"1F 06 01 41", "00 06 01 41"},
        {"00 09 55 41", "41"},
        {"00 06 01 00 06 00 41", "41"},
        {"00 02 07 41", "41"},
        {"00 05 FF FF FF 00 41", "41"},
        {"41 00 05 11 22 33 00", "00 05 11 22 33 00 41"},
        // Nothing of a last paragraph without characters is written, nor what follows the
        // last character.
        {"41 0D 00 02 01", "41 0D"},
        {"41 00 06 01", "41"},
        {"41 00 04", "41"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexOf(CanonicalKeyLabel(LabelBytes(c.bytes))), HexOf(LabelBytes(c.canonical)))
            << c.bytes;
    }
}

TEST(KeyLabelStringTest, WritingHoldsValuesToWhatOneCommandByteCarries) {
    KeyLabel label;
    LabelFormat format;
    format.FontSize = 300;
    format.FontName = std::string(300, 'N');
    format.Style = kLabelBold | 0x80;  // a bit no command carries
    label.Paragraphs[0].Characters.push_back({'A', format});
    label.Paragraphs[0].Alignment = 3;  // justified: nothing the string can hold
    const std::string written = WriteKeyLabel(label);
    EXPECT_EQ(HexOf(written), HexOf(LabelBytes("00 0A FF 00 04 FF") + std::string(255, 'N') +
                                    LabelBytes("00 06 01 41")));
}

// Byte strings of every kind, mostly escapes, commands and operands.
std::vector<std::string> RandomStrings(std::size_t count) {
    std::mt19937 random(20240539);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> low(0x00, 0x0D);
    std::uniform_int_distribution<int> any(0x00, 0xFF);
    std::bernoulli_distribution controlByte(0.6);
    std::vector<std::string> strings;
    for (std::size_t i = 0; i < count; ++i) {
        std::string bytes;
        for (int n = length(random); n > 0; --n) {
            bytes.push_back(static_cast<char>(controlByte(random) ? low(random) : any(random)));
        }
        strings.push_back(bytes);
    }
    return strings;
}

// What a label means once written: every character and paragraph alignment, the format of
// every paragraph end but the last, the background. The last paragraph's end and the
// alignment of a last paragraph without characters are not part of the string.
std::string Meaning(KeyLabel label) {
    LabelParagraph& last = label.Paragraphs.back();
    last.BreakFormat = {};
    if (last.Characters.empty()) {
        last.Alignment = kLabelAlignCentre;
    }
    return DescribeLabel(label);
}

TEST(KeyLabelStringTest, WritingAnyStringKeepsItsMeaningAndItsShortestFormStays) {
    for (const std::string& bytes : RandomStrings(3000)) {
        const KeyLabel read = ReadKeyLabel(bytes);
        const std::string written = WriteKeyLabel(read);
        ASSERT_EQ(Meaning(ReadKeyLabel(written)), Meaning(read)) << HexOf(bytes);
        ASSERT_EQ(HexOf(CanonicalKeyLabel(written)), HexOf(written)) << HexOf(bytes);
    }
}

TEST(KeyLabelStringTest, EveryBeginningOfARichStringIsReadWithinItsBytes) {
    const std::string rich = LabelBytes(
        "00 05 11 22 33 00 00 02 01 00 03 FF 00 00 00 00 0A 0C 00 04 05 'Arial' 00 06 01 41 0D "
        "00 01 2B 00 07 01 00 08 01 00 09 00 1F 0B C0 20 C1 0D 0D 00 02 00 42");
    for (std::size_t size = 0; size <= rich.size(); ++size) {
        // A buffer of exactly that size, so that the sanitizer sees any read past its end.
        const std::vector<char> exact(rich.begin(), rich.begin() + static_cast<long>(size));
        const KeyLabel label = ReadKeyLabel(std::string_view(exact.data(), exact.size()));
        EXPECT_FALSE(label.Paragraphs.empty()) << size;
    }
}

}  // namespace
}  // namespace zt::testing
