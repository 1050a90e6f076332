/*
 * Checks the built-in 5x7 font. A few glyphs are compared against known row bytes. Every printable
 * ASCII code from 0x21 to 0x7E must have a glyph that is distinct and not blank. Codes outside
 * printable ASCII must have no glyph.
 */
#include "model/font5x7.h"

#include <gtest/gtest.h>

#include <set>

namespace zt {
namespace {

TEST(StandardFontTest, HoldsTheKnownGlyphs) {
    EXPECT_EQ(*StandardGlyph('!'), (TGlyph5x7{0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}));
    EXPECT_EQ(*StandardGlyph('#'), (TGlyph5x7{0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A}));
    EXPECT_EQ(*StandardGlyph('A'), (TGlyph5x7{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}));
    // Space is printable but has a glyph with no dots set, which is why the loop below starts at
    // 0x21.
    EXPECT_EQ(*StandardGlyph(' '), TGlyph5x7{});
}

TEST(StandardFontTest, EveryPrintableCharacterHasItsOwnFiveDotWideGlyph) {
    std::set<TGlyph5x7> seen;
    for (int c = 0x21; c <= 0x7E; ++c) {
        const TGlyph5x7* glyph = StandardGlyph(static_cast<std::uint8_t>(c));
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_NE(*glyph, TGlyph5x7{}) << "blank glyph for " << char(c);
        for (const std::uint8_t row : *glyph) {
            // Each row keeps its dots in the low five bits, so the top three bits (mask 0xE0) must
            // be clear.
            EXPECT_EQ(row & 0xE0, 0) << char(c);
        }
        EXPECT_TRUE(seen.insert(*glyph).second) << "glyph of " << char(c) << " repeats another";
    }
}

TEST(StandardFontTest, HasNoGlyphOutsidePrintableAscii) {
    // Control codes, DEL and every code with the high bit set all return null.
    for (const int c : {0x00, 0x1F, 0x7F, 0x80, 0xC0, 0xFF}) {
        EXPECT_EQ(StandardGlyph(static_cast<std::uint8_t>(c)), nullptr) << c;
    }
}

}  // namespace
}  // namespace zt
