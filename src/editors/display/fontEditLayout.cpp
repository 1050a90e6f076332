/*
 * Pure geometry and bit rules shared by the font editor's views. These functions convert between
 * cell indexes and grid positions, between pixels and cells or dots, and between code numbers and
 * hex labels. They also pack and unpack a glyph's seven row bytes.
 */
#include "editors/display/fontEditLayout.h"

#include <algorithm>
#include <cstdio>

namespace zt::font_edit {
namespace {

// Dot column 0 is the leftmost dot, bit 4 of its row byte.
constexpr int kLeftmostBit = kDotColumns - 1;

}  // namespace

TCellPosition CellPosition(int cell) {
    // Example: cell 37 is column 5, row 2; CellAt gives 2 * 16 + 5 = 37 back.
    return {cell % kOverviewColumns, cell / kOverviewColumns};
}

int CellAt(TCellPosition position) {
    return position.row * kOverviewColumns + position.column;
}

std::optional<int> OverviewCellAt(int x, int y) {
    const int left = x - kOverviewOrigin;
    const int top = y - kOverviewOrigin;
    // Negative offsets are rejected before dividing, because integer division truncates toward
    // zero: -5 / 20 would give 0 and land in the first cell. Example: (25, 65) gives offsets 5 and
    // 45, so column 0, row 2, cell 32.
    if (left < 0 || top < 0) {
        return std::nullopt;
    }
    const TCellPosition position{left / kOverviewCell, top / kOverviewCell};
    if (position.column >= kOverviewColumns || position.row >= kOverviewRows) {
        return std::nullopt;
    }
    return CellAt(position);
}

std::string CodeText(int code) {
    char text[8];
    // Masking keeps two digits: 0x1A0 gives "A0h". The 8-byte buffer holds the three characters
    // and the terminator.
    std::snprintf(text, sizeof text, "%02Xh", code & 0xFF);
    return text;
}

std::array<std::uint8_t, TFontMatrix::kDotRows> PackDots(const TDotView& view) {
    std::array<std::uint8_t, TFontMatrix::kDotRows> rows{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < kDotColumns; ++column) {
            if (view[row][static_cast<std::size_t>(column)]) {
                // Example: dots in columns 0 and 4 give 0x10 | 0x01 = 0x11. Bits 5 to 7 always
                // stay clear, and UnpackDots never reads them.
                rows[row] = static_cast<std::uint8_t>(rows[row] | (1 << (kLeftmostBit - column)));
            }
        }
    }
    return rows;
}

TDotView UnpackDots(const std::array<std::uint8_t, TFontMatrix::kDotRows>& rows) {
    TDotView view{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < kDotColumns; ++column) {
            view[row][static_cast<std::size_t>(column)] =
                (rows[row] >> (kLeftmostBit - column)) & 1;
        }
    }
    return view;
}

std::optional<TCellPosition> GlyphDotAt(int x, int y) {
    // The sign is checked before dividing for the same truncation reason as in OverviewCellAt.
    if (x < 0 || y < 0) {
        return std::nullopt;
    }
    const TCellPosition dot{x / kGlyphCell, y / kGlyphCell};
    if (dot.column >= kDotColumns || dot.row >= kDotRows) {
        return std::nullopt;
    }
    return dot;
}

TSelection DragSelection(const TSelection& saved, int pressed, int current) {
    TSelection selection = saved;
    const TCellPosition from = CellPosition(pressed);
    const TCellPosition to = CellPosition(current);
    // The bounds run from min to max on both axes, so a drag up or to the left spans the same
    // rectangle. Example: from cell 17 (1, 1) to cell 34 (2, 2) selects cells 17, 18, 33 and 34.
    // Starting from saved means that cells the rectangle leaves while shrinking return to their
    // earlier flags.
    for (int row = std::min(from.row, to.row); row <= std::max(from.row, to.row); ++row) {
        for (int column = std::min(from.column, to.column);
             column <= std::max(from.column, to.column); ++column) {
            selection[static_cast<std::size_t>(CellAt({column, row}))] = true;
        }
    }
    return selection;
}

}  // namespace zt::font_edit
