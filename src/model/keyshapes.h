#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zt {

// The shape of a key of a key matrix: one cell, a pair or a quad. The key's data sits at its
// anchor cell; the shape says where its further cells lie. Columns grow to the right and rows
// downwards. The values are stored in key data and project files.
enum TKeyShape : std::uint8_t {
    goCenter = 0,       // a single cell
    goLeft = 1,         // and the cell to the left
    goRight = 2,        // and the cell to the right
    goTop = 3,          // and the cell above
    goBottom = 4,       // and the cell below
    goTopLeft = 5,      // above, left, above-left
    goTopRight = 6,     // above, right, above-right
    goBottomLeft = 7,   // below, left, below-left
    goBottomRight = 8,  // below, right, below-right
};

inline constexpr int kShapeCount = 9;

constexpr bool IsShape(int shape) {
    return shape >= 0 && shape < kShapeCount;
}

// A set of shapes, one bit per shape value.
using TKeyShapeSet = std::uint16_t;
inline constexpr TKeyShapeSet AllShapes = (1u << kShapeCount) - 1;

constexpr bool ShapeSetHas(TKeyShapeSet set, int shape) {
    return IsShape(shape) && (set & (1u << shape)) != 0;
}

// A step between cells (columns, rows).
struct TCellOffset {
    std::int32_t dx = 0;
    std::int32_t dy = 0;

    friend constexpr bool operator==(TCellOffset, TCellOffset) = default;
};

// The neighbour cells of a cell by bit number.
inline constexpr std::array<TCellOffset, 8> NeighbourOffset{{
    {0, 1},    // bit 0: below
    {0, -1},   // bit 1: above
    {-1, 0},   // bit 2: left
    {1, 0},    // bit 3: right
    {-1, -1},  // bit 4: above-left
    {1, -1},   // bit 5: above-right
    {-1, 1},   // bit 6: below-left
    {1, 1},    // bit 7: below-right
}};

// Per shape, the neighbour cells (bits of NeighbourOffset) it covers besides its anchor.
inline constexpr std::array<std::uint8_t, kShapeCount> NeighbourSet{
    0x00, 0x04, 0x08, 0x02, 0x01, 0x16, 0x2A, 0x45, 0x89,
};

// Per shape, the quadrant its further cells lie in; project files store a shape this way.
inline constexpr std::array<TCellOffset, kShapeCount> ShapeDirectionTable{{
    {0, 0},
    {-1, 0},
    {1, 0},
    {0, -1},
    {0, 1},
    {-1, -1},
    {1, -1},
    {-1, 1},
    {1, 1},
}};

// The inverse of ShapeDirectionTable, indexed by 3 * dx + dy + 4.
inline constexpr std::array<std::uint8_t, kShapeCount> DirectionToShapeTable{
    5, 1, 7, 3, 0, 4, 6, 2, 8,
};

// The direction of a shape; a value that is no shape points nowhere.
constexpr TCellOffset ShapeDirection(int shape) {
    return IsShape(shape) ? ShapeDirectionTable[static_cast<std::size_t>(shape)] : TCellOffset{};
}

// The shape of a direction. Directions come from files and images, so each component is held
// to -1..1 first and the table is never indexed outside.
constexpr TKeyShape DirectionToShape(std::int32_t dx, std::int32_t dy) {
    const std::int32_t x = std::clamp<std::int32_t>(dx, -1, 1);
    const std::int32_t y = std::clamp<std::int32_t>(dy, -1, 1);
    return static_cast<TKeyShape>(DirectionToShapeTable[static_cast<std::size_t>(3 * x + y + 4)]);
}

struct TCell {
    std::int32_t Col = 0;
    std::int32_t Row = 0;

    friend constexpr bool operator==(TCell, TCell) = default;
};

// The cells of a key: its anchor first, then the cells its shape covers in neighbour-bit
// order. One, two or four cells.
class TShapeCells {
public:
    constexpr void Add(TCell cell) { cells_[count_++] = cell; }
    constexpr std::size_t size() const { return count_; }
    constexpr const TCell* begin() const { return cells_.data(); }
    constexpr const TCell* end() const { return cells_.data() + count_; }
    constexpr const TCell& operator[](std::size_t index) const { return cells_[index]; }
    constexpr const TCell& Anchor() const { return cells_[0]; }
    // The cells besides the anchor.
    constexpr std::span<const TCell> Covered() const {
        return std::span<const TCell>(cells_.data() + 1, count_ - 1);
    }

private:
    std::array<TCell, 4> cells_{};
    std::size_t count_ = 0;
};

// The cells that a key of this shape anchored at (col, row) covers, in any of the eight
// directions. Compilers, decompilers, project files and the label views all read a merged key
// through this one function. A value that is no shape covers only the anchor.
constexpr TShapeCells CellsOfShape(int shape, std::int32_t col, std::int32_t row) {
    TShapeCells cells;
    cells.Add({col, row});
    if (!IsShape(shape)) {
        return cells;
    }
    const std::uint8_t bits = NeighbourSet[static_cast<std::size_t>(shape)];
    for (std::size_t bit = 0; bit < NeighbourOffset.size(); ++bit) {
        if ((bits & (1u << bit)) != 0) {
            cells.Add({col + NeighbourOffset[bit].dx, row + NeighbourOffset[bit].dy});
        }
    }
    return cells;
}

}  // namespace zt
