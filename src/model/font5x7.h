#pragma once

#include <array>
#include <cstdint>

namespace zt {

// One 5 x 7 dot glyph: one byte per dot row from top to bottom; bit 4 is the leftmost dot
// and bit 0 the rightmost, bits 7..5 are 0. The customer display's user font uses the same
// layout.
using TGlyph5x7 = std::array<std::uint8_t, 7>;

inline constexpr int kFirstStandardChar = 0x20;
inline constexpr int kStandardGlyphCount = 95;

// The reference glyph of a printable ASCII character 0x20..0x7E; nothing for other bytes.
const TGlyph5x7* StandardGlyph(std::uint8_t character);

}  // namespace zt
