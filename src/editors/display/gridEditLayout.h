#pragma once

#include <optional>

#include "model/dataVFD.h"

// The screen-saver editor's picture, apart from its widget: 2 lines of 20 cells of 5 x 7 dots,
// and beside each cell its three marks: a bar under it, a round point to its right and a tail
// under the point.
namespace zt::grid_edit {

inline constexpr int kCells = static_cast<int>(TGridMatrix::kCells);
inline constexpr int kLines = static_cast<int>(TGridMatrix::kLines);
inline constexpr int kDotColumns = static_cast<int>(TGridMatrix::kDotCols);
inline constexpr int kDotRows = static_cast<int>(TGridMatrix::kDotRows);
inline constexpr int kDot = 7;
inline constexpr int kCellStep = 46;
inline constexpr int kLineStep = 66;

enum class TGridPart { Dot, Bar, Point, Tail };

// A box relative to a cell's origin, its right and bottom edges outside it.
struct TBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
inline constexpr TBox kBar{0, 52, 36, 59};
inline constexpr TBox kPoint{37, 38, 44, 45};
inline constexpr TBox kTail{37, 46, 44, 53};

struct TCellOrigin {
    int x = 0;
    int y = 0;
};
// The top-left pixel of the cell (0..19) of the line (0..1).
TCellOrigin CellOrigin(int cell, int line);
// The size of the whole picture.
inline constexpr int kWidth = kCellStep * kCells - 38 + kPoint.right + 1;
inline constexpr int kHeight = kLineStep * kLines - 58 + kBar.bottom + 1;

// One dot or mark of the picture.
struct TGridItem {
    TGridPart part = TGridPart::Dot;
    int cell = 0;
    int line = 0;
    int dotColumn = 0;  // dots only
    int dotRow = 0;

    friend bool operator==(const TGridItem&, const TGridItem&) = default;
};

// The dot or mark under a pixel; nothing between them.
std::optional<TGridItem> GridItemAt(int x, int y);
bool IsSet(const TGridMatrix& grid, const TGridItem& item);
void Toggle(TGridMatrix& grid, const TGridItem& item);
// Every dot and mark set, or every one cleared.
void SetAll(TGridMatrix& grid, bool set);

}  // namespace zt::grid_edit
