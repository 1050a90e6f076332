/*
 * Maps pixels of the screen-saver picture to the dots and marks of a TGridMatrix, and reads, flips
 * or fills them. CellOrigin places each cell, and GridItemAt tests a pixel against each cell's dot
 * block and three mark boxes. IsSet, Toggle and SetAll use Dots for dots, and through MarkOf the
 * arrays Add1, Add2 and Add3 for bar, point and tail.
 */
#include "editors/display/gridEditLayout.h"

#include <algorithm>

namespace zt::grid_edit {
namespace {

bool Inside(const TBox& box, int x, int y) {
    // Left and top edges are inside, right and bottom ones outside.
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// The mark's byte, const with a const grid.
template <typename Grid>
auto& MarkOf(Grid& grid, const TGridItem& item) {
    // Bar selects Add1, Point Add2 and any other part Add3; it is only called for parts other than
    // Dot.
    auto& marks = item.part == TGridPart::Bar     ? grid.Add1
                  : item.part == TGridPart::Point ? grid.Add2
                                                  : grid.Add3;
    return marks[static_cast<std::size_t>(item.cell)][static_cast<std::size_t>(item.line)];
}

}  // namespace

TCellOrigin CellOrigin(int cell, int line) {
    // Cell c and line r, counted from 1, start at (46c - 38, 66r - 58).
    return {kCellStep * (cell + 1) - 38, kLineStep * (line + 1) - 58};
}

std::optional<TGridItem> GridItemAt(int x, int y) {
    // The first item hit wins. Pixel (22, 30) is (14, 22) from cell 0's origin, inside its 35 x 49
    // dot block of 5 x 7 dots, and gives dot column 2, row 3; pixels in the gaps between blocks
    // and boxes give nothing.
    for (int line = 0; line < kLines; ++line) {
        for (int cell = 0; cell < kCells; ++cell) {
            const TCellOrigin origin = CellOrigin(cell, line);
            const int dx = x - origin.x;
            const int dy = y - origin.y;
            if (Inside({0, 0, kDotColumns * kDot, kDotRows * kDot}, dx, dy)) {
                return TGridItem{TGridPart::Dot, cell, line, dx / kDot, dy / kDot};
            }
            for (const auto& [box, part] :
                 {std::pair{kBar, TGridPart::Bar}, std::pair{kPoint, TGridPart::Point},
                  std::pair{kTail, TGridPart::Tail}}) {
                if (Inside(box, dx, dy)) {
                    return TGridItem{part, cell, line, 0, 0};
                }
            }
        }
    }
    return std::nullopt;
}

bool IsSet(const TGridMatrix& grid, const TGridItem& item) {
    const auto cell = static_cast<std::size_t>(item.cell);
    const auto line = static_cast<std::size_t>(item.line);
    if (item.part == TGridPart::Dot) {
        return grid.Dots[cell][line][static_cast<std::size_t>(item.dotColumn)]
                        [static_cast<std::size_t>(item.dotRow)];
    }
    return MarkOf(grid, item) != 0;
}

void Toggle(TGridMatrix& grid, const TGridItem& item) {
    if (item.part == TGridPart::Dot) {
        bool& dot =
            grid.Dots[static_cast<std::size_t>(item.cell)][static_cast<std::size_t>(item.line)]
                     [static_cast<std::size_t>(item.dotColumn)]
                     [static_cast<std::size_t>(item.dotRow)];
        dot = !dot;
        return;
    }
    std::uint8_t& mark = MarkOf(grid, item);
    // A mark is stored as 0 or 1; any nonzero value counts as set and toggles to 0.
    mark = mark != 0 ? 0 : 1;
}

void SetAll(TGridMatrix& grid, bool set) {
    for (auto& cell : grid.Dots) {
        for (auto& line : cell) {
            for (auto& column : line) {
                column.fill(set);
            }
        }
    }
    for (auto* marks : {&grid.Add1, &grid.Add2, &grid.Add3}) {
        for (auto& cell : *marks) {
            // Marks are filled with 1 or 0, the values Toggle writes.
            cell.fill(set ? 1 : 0);
        }
    }
}

}  // namespace zt::grid_edit
