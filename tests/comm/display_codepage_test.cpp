// The customer displays' code page, byte by byte, against a table derived apart from it: the
// letter each Windows-1251 byte stands for (through the program's Windows-1251 codec) and that
// letter's place in code page 866, with the display's hard and soft signs swapped.

#include "comm/display/display_codepage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/cp1251.h"

namespace zt {
namespace {

// The one character of a short UTF-8 text.
char32_t CodePointOf(const std::string& utf8) {
    const auto byte = [&utf8](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (byte(0) < 0x80) {
        return byte(0);
    }
    if (byte(0) < 0xE0) {
        return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    }
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

// Where code page 866 has a Russian letter, but for the display's swapped signs.
int Cp866PlaceOf(char32_t letter) {
    switch (letter) {
        case U'Ъ':
            return 0x9C;
        case U'Ь':
            return 0x9A;
        case U'ъ':
            return 0xEC;
        case U'ь':
            return 0xEA;
        default:
            break;
    }
    if (letter >= U'А' && letter <= U'п') {
        return 0x80 + static_cast<int>(letter - U'А');
    }
    if (letter >= U'р' && letter <= U'я') {
        return 0xE0 + static_cast<int>(letter - U'р');
    }
    return -1;
}

// What the display is sent for each Windows-1251 byte: the Russian letters at their code
// page 866 places, everything below them as it is.
std::array<std::uint8_t, 256> ExpectedDisplayBytes() {
    std::array<std::uint8_t, 256> expected{};
    for (int byte = 0; byte < 256; ++byte) {
        expected[byte] = static_cast<std::uint8_t>(byte);
        if (byte >= 0xC0) {
            const char32_t letter =
                CodePointOf(Cp1251ToUtf8(std::string(1, static_cast<char>(byte))));
            const int place = Cp866PlaceOf(letter);
            EXPECT_GE(place, 0) << "byte " << byte << " is not a Russian letter";
            expected[byte] = static_cast<std::uint8_t>(place);
        }
    }
    return expected;
}

TEST(DisplayCodePageTest, EveryWindows1251ByteIsSentAsThePartSays) {
    const std::array<std::uint8_t, 256> expected = ExpectedDisplayBytes();
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(DisplayByteOf(static_cast<std::uint8_t>(byte)), expected[byte])
            << "Windows-1251 byte " << byte;
    }
    // The two pairs of signs, spelled out.
    EXPECT_EQ(DisplayByteOf(0xDA), 0x9C);  // Ъ
    EXPECT_EQ(DisplayByteOf(0xDC), 0x9A);  // Ь
    EXPECT_EQ(DisplayByteOf(0xFA), 0xEC);  // ъ
    EXPECT_EQ(DisplayByteOf(0xFC), 0xEA);  // ь
}

TEST(DisplayCodePageTest, EveryDisplayByteIsReadBackThroughTheInverseOfTheLetters) {
    const std::array<std::uint8_t, 256> sent = ExpectedDisplayBytes();
    std::array<int, 256> letterOf{};
    letterOf.fill(-1);
    for (int byte = 0xC0; byte < 256; ++byte) {
        letterOf[sent[byte]] = byte;
    }
    int mapped = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const int expected = letterOf[byte] >= 0 ? letterOf[byte] : byte;
        mapped += letterOf[byte] >= 0 ? 1 : 0;
        EXPECT_EQ(Cp1251ByteOf(static_cast<std::uint8_t>(byte)), expected)
            << "display byte " << byte;
    }
    // Only the 64 letter codes are mapped back.
    EXPECT_EQ(mapped, 64);
}

TEST(DisplayCodePageTest, LettersSurviveTheRoundTripAndTheBytesSentUnchangedMayNot) {
    for (int byte = 0; byte < 256; ++byte) {
        const auto sent = static_cast<std::uint8_t>(byte);
        const std::uint8_t back = Cp1251ByteOf(DisplayByteOf(sent));
        if (byte < 0x80 || byte >= 0xC0) {
            EXPECT_EQ(back, sent) << "byte " << byte;
        }
    }
    // Windows-1251 Ё (0xA8) goes out unchanged, where the display's code page has и: it comes
    // back as и (0xE8), the letter the display shows.
    EXPECT_EQ(DisplayByteOf(0xA8), 0xA8);
    EXPECT_EQ(Cp1251ByteOf(0xA8), 0xE8);
}

TEST(DisplayCodePageTest, TextsGoThroughByteByByte) {
    const std::string text = "A \xDA\xFC\xC0\xFF\x0D";  // "A Ъь А я" and a carriage return
    const std::vector<std::uint8_t> bytes = ToDisplayText(text);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x41, 0x20, 0x9C, 0xEA, 0x80, 0xEF, 0x0D}));
    EXPECT_EQ(FromDisplayText(bytes), text);
}

}  // namespace
}  // namespace zt
