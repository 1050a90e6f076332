// The text of a touch-memory key's identifier: last byte first, and read back from what the
// user typed.

#include "editors/modules/touchKeyText.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Bytes 1 to 8, shown last first as "08 07 06 05 04 03 02 01".
const std::string kKey = {1, 2, 3, 4, 5, 6, 7, 8};

// At most the first eight bytes are written, last first, as upper-case hex pairs separated by
// single spaces. A shorter key gives fewer pairs, an empty key gives an empty text, and bytes
// beyond the eighth are dropped.
TEST(TouchKeyTextTest, ShowsTheBytesLastFirstAndNeverPastTheKeysEnd) {
    const struct {
        std::string key;
        std::string text;
    } cases[] = {
        {kKey, "08 07 06 05 04 03 02 01"},
        {{'\x00', '\xAB', '\xff', '\x10', '\x00', '\x00', '\x00', '\xC0'}, "C0 00 00 00 10 FF AB 00"},
        // Keys of another length, from a file or a device.
        {{}, ""},
        {{1, 2, 3}, "03 02 01"},
        {kKey + std::string{9, 10}, "08 07 06 05 04 03 02 01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TouchKeyText(c.key), c.text) << c.text;
    }
}

// Parsing needs exactly eight space-separated two-digit hex pairs, in either case, and reverses
// them into bytes. A missing pair, a lone digit, a non-hex character, missing spaces or an empty
// text give nullopt.
TEST(TouchKeyTextTest, ReadsEightPairsLastByteFirstAndNothingLess) {
    const struct {
        const char* text;
        std::optional<std::string> key;
    } cases[] = {
        {"08 07 06 05 04 03 02 01", kKey},
        {"c0 00 00 00 10 ff ab 00",
         std::string{'\x00', '\xAB', '\xff', '\x10', '\x00', '\x00', '\x00', '\xC0'}},
        {"08 07 06", std::nullopt},
        {"08 07 06 05 04 03 02 0", std::nullopt},
        {"08 07 06 05 04 03 02 0_", std::nullopt},
        {"08 07 06 05 04 03 02 G1", std::nullopt},
        {"0807060504030201", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTouchKeyText(c.text), c.key) << c.text;
    }
}

TEST(TouchKeyTextTest, EveryKeyComesBackFromItsText) {
    // first takes the values 0, 51, 102, 153, 204 and 255. Byte i is first + 29·i, cut to a char:
    // for first = 255, byte 1 is 284, which wraps to 28.
    for (int first = 0; first < 256; first += 51) {
        std::string key(kTouchKeyBytes, '\0');
        for (std::size_t i = 0; i < key.size(); ++i) {
            key[i] = static_cast<char>(first + 29 * static_cast<int>(i));
        }
        EXPECT_EQ(ParseTouchKeyText(TouchKeyText(key)), key) << first;
    }
}

// A typed character that is neither a hex digit nor the blank '_' is replaced by '0'. The result
// is nullopt when nothing needed replacing, as in the third case.
TEST(TouchKeyTextTest, TypedCharactersThatAreNoHexadecimalDigitsBecomeZero) {
    const struct {
        const char* typed;
        std::optional<std::string> fixed;
    } cases[] = {
        {"G_ __ __ __ __ __ __ __", "0_ __ __ __ __ __ __ __"},
        {"AB CZ __ __ __ __ __ __", "AB C0 __ __ __ __ __ __"},
        {"AB cd 09 __ __ __ __ __", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReplaceNonHexTyping(c.typed, '_'), c.fixed) << c.typed;
    }
}

}  // namespace
}  // namespace zt
