/*
 * Builds the constant lookup tables for editing multi-cell keys. Two compact lists, the shape
 * shifts and the eight edge zones per shape, are expanded by constexpr builders into full 3 x 3
 * grids indexed by offset plus one, so a caller reads any (dx, dy) in -1..1 directly without a
 * search. EdgeActionFor guards that indexing, and each edge action's Cursor is an Id in
 * EdgeCursorTable.
 */
#include "picture/keyEditTables.h"

#include <cstddef>

namespace zt {
namespace {

// Maps an offset of -1, 0 or 1 to index 0, 1 or 2; any other offset gives an index outside the 3 x
// 3 grids.
constexpr std::size_t Index(int d) {
    return static_cast<std::size_t>(d + 1);
}

struct ShapeShift {
    std::uint8_t shape;
    int dx;
    int dy;
    std::uint8_t shifted;
};

// The entries that differ from the shape itself.
constexpr std::array<ShapeShift, 16> kShapeShifts{{
    {goLeft, -1, 0, goRight},
    {goRight, 1, 0, goLeft},
    {goTop, 0, -1, goBottom},
    {goBottom, 0, 1, goTop},
    {goTopLeft, -1, -1, goBottomRight},
    {goTopLeft, -1, 0, goTopRight},
    {goTopLeft, 0, -1, goBottomLeft},
    {goTopRight, 1, -1, goBottomLeft},
    {goTopRight, 1, 0, goTopLeft},
    {goTopRight, 0, -1, goBottomRight},
    {goBottomLeft, -1, 1, goTopRight},
    {goBottomLeft, -1, 0, goBottomRight},
    {goBottomLeft, 0, 1, goTopLeft},
    {goBottomRight, 1, 1, goTopLeft},
    {goBottomRight, 1, 0, goBottomLeft},
    {goBottomRight, 0, 1, goTopRight},
}};

// Fills every cell of each shape's grid with the shape itself, then overwrites the sixteen listed
// moves. For goLeft only (-1, 0) changes, to goRight; every other offset, (0, 0) included, answers
// goLeft, meaning no cell of the key lies there.
constexpr TShapeShiftTable MakeShapeShiftTable() {
    TShapeShiftTable table{};
    for (std::size_t shape = 0; shape < table.size(); ++shape) {
        for (auto& column : table[shape]) {
            column.fill(static_cast<std::uint8_t>(shape));
        }
    }
    for (const ShapeShift& shift : kShapeShifts) {
        table[shift.shape][Index(shift.dx)][Index(shift.dy)] = shift.shifted;
    }
    return table;
}

// Per shape, the zones in the order top-left, left, bottom-left, top, bottom, top-right,
// right, bottom-right.
constexpr std::array<std::array<TEdgeAction, 8>, kShapeCount> kEdgeActions{{
    {{{5, 0, 0, 101}, {1, 0, 0, 104}, {7, 0, 0, 100}, {3, 0, 0, 107},
      {4, 0, 0, 106}, {6, 0, 0, 103}, {2, 0, 0, 105}, {8, 0, 0, 102}}},
    {{{5, 0, 0, 107}, {0, 0, 0, 113}, {7, 0, 0, 106}, {5, 0, 0, 107},
      {7, 0, 0, 106}, {5, 0, 0, 107}, {0, -1, 0, 112}, {7, 0, 0, 106}}},
    {{{6, 0, 0, 107}, {0, 1, 0, 113}, {8, 0, 0, 106}, {6, 0, 0, 107},
      {8, 0, 0, 106}, {6, 0, 0, 107}, {0, 0, 0, 112}, {8, 0, 0, 106}}},
    {{{5, 0, 0, 104}, {5, 0, 0, 104}, {5, 0, 0, 104}, {0, 0, 0, 114},
      {0, 0, -1, 115}, {6, 0, 0, 105}, {6, 0, 0, 105}, {6, 0, 0, 105}}},
    {{{7, 0, 0, 104}, {7, 0, 0, 104}, {7, 0, 0, 104}, {0, 0, 1, 114},
      {0, 0, 0, 115}, {8, 0, 0, 105}, {8, 0, 0, 105}, {8, 0, 0, 105}}},
    {{{0, 0, 0, 110}, {3, 0, 0, 113}, {0, 0, -1, 111}, {1, 0, 0, 114},
      {1, 0, -1, 115}, {0, -1, 0, 108}, {3, -1, 0, 112}, {0, -1, -1, 109}}},
    {{{0, 1, 0, 110}, {3, 1, 0, 113}, {0, 1, -1, 111}, {2, 0, 0, 114},
      {2, 0, -1, 115}, {0, 0, 0, 108}, {3, 0, 0, 112}, {0, 0, -1, 109}}},
    {{{0, 0, 1, 110}, {4, 0, 0, 113}, {0, 0, 0, 111}, {1, 0, 1, 114},
      {1, 0, 0, 115}, {0, -1, 1, 108}, {4, -1, 0, 112}, {0, -1, 0, 109}}},
    {{{0, 1, 1, 110}, {4, 1, 0, 113}, {0, 1, 0, 111}, {2, 0, 1, 114},
      {2, 0, 0, 115}, {0, 0, 1, 108}, {4, 0, 0, 112}, {0, 0, 0, 109}}},
}};

// Walks dx outer and dy inner and skips (0, 0), which yields the zone order (-1,-1), (-1,0),
// (-1,1), (0,-1), (0,1), (1,-1), (1,0), (1,1) of each kEdgeActions row. So entry 3 of a row lands
// at (0, -1). The (0, 0) slot keeps a default, all-zero action.
constexpr TEdgeActionTable MakeEdgeActionTable() {
    TEdgeActionTable table{};
    for (std::size_t shape = 0; shape < table.size(); ++shape) {
        std::size_t zone = 0;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx != 0 || dy != 0) {
                    table[shape][Index(dx)][Index(dy)] = kEdgeActions[shape][zone++];
                }
            }
        }
    }
    return table;
}

}  // namespace

const TShapeShiftTable ShapeShiftTable = MakeShapeShiftTable();
const TEdgeActionTable EdgeActionTable = MakeEdgeActionTable();

const TEdgeAction& EdgeActionFor(int shape, int dx, int dy) {
    // Static, so the returned reference stays valid. Out-of-range input gets this all-zero action
    // instead of an index past the arrays.
    static constexpr TEdgeAction kNone{};
    if (!IsShape(shape) || dx < -1 || dx > 1 || dy < -1 || dy > 1) {
        return kNone;
    }
    return EdgeActionTable[static_cast<std::size_t>(shape)][Index(dx)][Index(dy)];
}

// Ids run from 100 to 115 in order, so an Id minus kFirstEdgeCursor is its index in this table.
// For example, "c2v_u" has arrow (0, -1) and hot spot (16, 31), the bottom centre of the image.
const std::array<TEdgeCursor, 16> EdgeCursorTable{{
    {100, "c2d_ld", -1, 1, 31, 0},
    {101, "c2d_lu", -1, -1, 31, 31},
    {102, "c2d_rd", 1, 1, 0, 0},
    {103, "c2d_ru", 1, -1, 0, 31},
    {104, "c2h_l", -1, 0, 31, 13},
    {105, "c2h_r", 1, 0, 0, 14},
    {106, "c2v_d", 0, 1, 16, 0},
    {107, "c2v_u", 0, -1, 16, 31},
    {108, "d2c_ld", -1, 1, 0, 31},
    {109, "d2c_lu", -1, -1, 0, 0},
    {110, "d2c_rd", 1, 1, 31, 31},
    {111, "d2c_ru", 1, -1, 31, 0},
    {112, "h2c_l", -1, 0, 0, 14},
    {113, "h2c_r", 1, 0, 31, 15},
    {114, "v2c_d", 0, 1, 16, 31},
    {115, "v2c_u", 0, -1, 16, 0},
}};

}  // namespace zt
