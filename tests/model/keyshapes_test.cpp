/*
 * Tests key shapes. A shape is an anchor cell plus the cells it covers toward one of eight
 * directions or none. CellsOfShape, ShapeDirection and DirectionToShape must agree with each
 * other. Helpers build the expected rectangle of cells from a direction and compare cell lists
 * without regard to order.
 */
#include "model/keyshapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace zt {
namespace {

// Copies the shape's cells into a vector, in the order the shape yields them.
std::vector<TCell> Cells(const TShapeCells& cells) {
    return {cells.begin(), cells.end()};
}

// The cells of the rectangle from the anchor to the anchor moved by the direction.
std::vector<TCell> Quadrant(TCellOffset direction, std::int32_t col, std::int32_t row) {
    std::vector<TCell> cells;
    // Taking 0 and each component gives up to four corners. A zero component repeats corners,
    // which the find check drops. So at (5, 3), direction (1, 0) gives (5, 3) and (6, 3), and
    // center gives only the anchor.
    for (std::int32_t dx : {0, direction.dx}) {
        for (std::int32_t dy : {0, direction.dy}) {
            const TCell cell{col + dx, row + dy};
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

// Takes both lists by value, so they can be sorted by column and then row before comparing.
bool SameCells(std::vector<TCell> a, std::vector<TCell> b) {
    const auto less = [](TCell x, TCell y) {
        return x.Col != y.Col ? x.Col < y.Col : x.Row < y.Row;
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

TEST(KeyShapesTest, EveryShapeCoversTheQuadrantOfItsDirectionAndComesBackFromIt) {
    struct Case {
        TKeyShape shape;
        std::size_t cells;
    };
    const Case cases[] = {
        {goCenter, 1},  {goLeft, 2},     {goRight, 2},      {goTop, 2},         {goBottom, 2},
        {goTopLeft, 4}, {goTopRight, 4}, {goBottomLeft, 4}, {goBottomRight, 4},
    };
    for (const Case& c : cases) {
        const TShapeCells cells = CellsOfShape(c.shape, 5, 3);
        ASSERT_EQ(cells.size(), c.cells) << int{c.shape};
        EXPECT_EQ(cells.Anchor(), (TCell{5, 3}));
        // Covered lists every cell but the anchor, one fewer than the total.
        EXPECT_EQ(cells.Covered().size(), c.cells - 1);
        const TCellOffset direction = ShapeDirection(c.shape);
        EXPECT_TRUE(SameCells(Cells(cells), Quadrant(direction, 5, 3))) << int{c.shape};
        // Round trip: the direction of each shape maps back to the same shape.
        EXPECT_EQ(DirectionToShape(direction.dx, direction.dy), c.shape);
        EXPECT_TRUE(ShapeSetHas(AllShapes, c.shape));
    }
}

TEST(KeyShapesTest, QuadsListTheirCellsInNeighbourBitOrder) {
    // 0x89: bits 0 (below), 3 (right) and 7 (below-right).
    EXPECT_EQ(Cells(CellsOfShape(goBottomRight, 0, 0)),
              (std::vector<TCell>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    // 0x16: bits 1 (above), 2 (left) and 4 (above-left).
    EXPECT_EQ(Cells(CellsOfShape(goTopLeft, 4, 4)),
              (std::vector<TCell>{{4, 4}, {4, 3}, {3, 4}, {3, 3}}));
}

TEST(KeyShapesTest, DirectionToShapeHoldsEveryComponentToOneStep) {
    struct Case {
        std::int32_t dx, dy;
        TKeyShape shape;
    };
    // Only the sign of each component counts. (5, -7) acts as (1, -1), top right, because a
    // negative dy points up. The INT_MIN and INT_MAX cases expect the extremes to map by sign in
    // the same way.
    const Case cases[] = {
        {0, 0, goCenter},
        {5, -7, goTopRight},
        {-2, 0, goLeft},
        {0, 255, goBottom},
        {INT_MIN, INT_MAX, goBottomLeft},
        {INT_MAX, INT_MAX, goBottomRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectionToShape(c.dx, c.dy), c.shape) << c.dx << "," << c.dy;
    }
}

TEST(KeyShapesTest, ValuesThatAreNoShapeCoverOnlyTheAnchorAndPointNowhere) {
    // These values fall outside the nine shapes above. Each still yields just the anchor and a
    // zero direction, and the set of all shapes does not contain it.
    for (int value : {-1, 9, 15, 255}) {
        EXPECT_EQ(CellsOfShape(value, 2, 2).size(), 1u) << value;
        EXPECT_EQ(ShapeDirection(value), (TCellOffset{0, 0})) << value;
        EXPECT_FALSE(ShapeSetHas(AllShapes, value)) << value;
    }
}

}  // namespace
}  // namespace zt
