/*
 * Checks the conversions between CP1251 bytes and UTF-8 in both directions, and the lossless flag
 * that the conversion back to CP1251 reports.
 */
#include "base/cp1251.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Cp1251Test, EveryByteRoundTrips) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    // Starts false so that only the conversion itself can make the check below pass, by reporting
    // that all 256 bytes came back unchanged.
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all), &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1251Test, KnownCharacters) {
    EXPECT_EQ(Cp1251ToUtf8("\xCE\xF2\xEC\xE5\xED\xE0"), "Отмена");
    EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8\xB9\x88"), "Ёё№€");
    EXPECT_EQ(Utf8ToCp1251("Ёж"), "\xA8\xE6");
}

TEST(Cp1251Test, UnmappableAndMalformedInputBecomesQuestionMarks) {
    bool lossless = true;
    EXPECT_EQ(Utf8ToCp1251("a\xE4\xB8\xAD" "b", &lossless), "a?b");  // a CJK character
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1251("\xFF\xC3", &lossless), "??");
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1251("\xD0", &lossless), "?");  // truncated sequence
}

}  // namespace
}  // namespace zt
