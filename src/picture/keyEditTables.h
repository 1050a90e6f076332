#pragma once

#include <array>
#include <cstdint>

#include "model/keyshapes.h"

namespace zt {

// The tables that only editing keys uses; the shape tables that compilers and files read too
// are in model/keyshapes.h.

// Indexed [shape][dx + 1][dy + 1]: the shape a multi-cell key takes when its anchor moves by
// (dx, dy) to another of its own cells, so that it still covers the same cells. An entry that
// is the shape itself means (dx, dy) leads to no cell of the key.
using TShapeShiftTable = std::array<std::array<std::array<std::uint8_t, 3>, 3>, kShapeCount>;
extern const TShapeShiftTable ShapeShiftTable;

// What a click on an edge zone of a selected key does: the key takes Shape with its anchor
// moved by (Column, Row), and the pointer shows the cursor Cursor while over the zone.
struct TEdgeAction {
    std::uint8_t Shape = 0;
    std::int32_t Column = 0;
    std::int32_t Row = 0;
    std::int16_t Cursor = 0;
};

// Indexed [current shape][dx + 1][dy + 1] for the zone (dx, dy) clicked: a single key grows
// towards the edge or corner; a pair splits at its short ends, keeping the cell at the other
// end, and grows into a quad on its long sides; a quad splits at a corner into the single key
// diagonally opposite, and at a side into the pair opposite that side. (0, 0) is no zone.
using TEdgeActionTable = std::array<std::array<std::array<TEdgeAction, 3>, 3>, kShapeCount>;
extern const TEdgeActionTable EdgeActionTable;

const TEdgeAction& EdgeActionFor(int shape, int dx, int dy);

// The pointer shapes over the edge zones, drawn at run time: a white square framed in navy
// holding a green arrow, set against the corner or edge of a 32 x 32 image where the hot spot
// lies. The names read "c2h_l": single to horizontal pair, leftwards (c single, h horizontal
// pair, v vertical pair, d quad).
struct TEdgeCursor {
    std::int16_t Id;
    const char* Name;
    std::int8_t ArrowX;  // the arrow's direction, -1, 0 or 1
    std::int8_t ArrowY;
    std::int8_t HotX;
    std::int8_t HotY;
};

inline constexpr std::int16_t kFirstEdgeCursor = 100;
extern const std::array<TEdgeCursor, 16> EdgeCursorTable;

}  // namespace zt
