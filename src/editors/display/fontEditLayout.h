#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/dataVFD.h"

// The geometry and editing rules of the font editor, apart from its widgets.
namespace zt::font_edit {

inline constexpr int kCellCount = static_cast<int>(TFontMatrix::kGlyphCount);
inline constexpr int kDotColumns = 5;
inline constexpr int kDotRows = static_cast<int>(TFontMatrix::kDotRows);

// The overview: 16 columns of 14 rows of 20-pixel cells from (20, 20), headers 0..F above and
// 2..F at the left; cell k shows code 0x20 + k. Each dot is a 2 x 2 block.
inline constexpr int kOverviewWidth = 351;
inline constexpr int kOverviewHeight = 311;
inline constexpr int kOverviewOrigin = 20;
inline constexpr int kOverviewCell = 20;
inline constexpr int kOverviewColumns = 16;
inline constexpr int kOverviewRows = 14;
inline constexpr int kOverviewDot = 2;

// The glyph view: 5 x 7 cells of 20 pixels.
inline constexpr int kGlyphCell = 20;

struct TCellPosition {
    int column = 0;
    int row = 0;
};

TCellPosition CellPosition(int cell);
int CellAt(TCellPosition position);
// The overview cell under a pixel; nothing outside the grid.
std::optional<int> OverviewCellAt(int x, int y);
// "A0h" for code 0xA0.
std::string CodeText(int code);

// The glyph view's dots, [row][column], row 0 the top.
using TDotView = std::array<std::array<bool, kDotColumns>, kDotRows>;
// Seven row bytes, dot column 0 in bit 4 ... column 4 in bit 0.
std::array<std::uint8_t, TFontMatrix::kDotRows> PackDots(const TDotView& view);
TDotView UnpackDots(const std::array<std::uint8_t, TFontMatrix::kDotRows>& rows);
// The dot under a pixel of the glyph view: {row, column}; nothing outside it.
std::optional<TCellPosition> GlyphDotAt(int x, int y);

using TSelection = std::array<bool, TFontMatrix::kGlyphCount>;
// A drag from the pressed cell to the current one: the flags as they were when the button
// went down, with every cell of the rectangle between the two selected.
TSelection DragSelection(const TSelection& saved, int pressed, int current);

}  // namespace zt::font_edit
