// Merging and splitting keys by clicks on the edges of a selected key.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "key_fixture.h"
#include "picture/keyEditTables.h"

namespace zt::testing {
namespace {

using CellSet = std::set<std::pair<int, int>>;

// Collects the cells of a shape anchored at (column, row) into an ordered set, so comparisons
// ignore order and repeated cells.
CellSet CellsOf(int shape, int column, int row) {
    CellSet cells;
    for (const TCell& cell : CellsOfShape(shape, column, row)) {
        cells.insert({cell.Col, cell.Row});
    }
    return cells;
}

bool Includes(const CellSet& outer, const CellSet& inner) {
    // std::includes needs sorted ranges, which std::set gives. It is true when every cell of inner
    // is in outer, including when inner is empty.
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

// Every action keeps the new key inside the old one (a split) or the old key inside the new
// one (growth), and re-anchoring never changes the cells a key covers.
TEST(KeyEditTablesTest, ActionsGrowOrSplitAndShiftsKeepTheCells) {
    // Each shape is anchored at (0, 0), so a zone's dx and dy are also the cell offset from the
    // anchor.
    for (int shape = 0; shape < kShapeCount; ++shape) {
        const CellSet before = CellsOf(shape, 0, 0);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                // The centre zone is not an edge and has no action.
                if (dx == 0 && dy == 0) {
                    continue;
                }
                SCOPED_TRACE(::testing::Message() << "shape " << shape << " zone " << dx << ','
                                                << dy);
                const TEdgeAction& action = EdgeActionFor(shape, dx, dy);
                const CellSet after = CellsOf(action.Shape, action.Column, action.Row);
                // The new key must be anchored on one of the old key's cells.
                EXPECT_TRUE(before.contains({action.Column, action.Row}));
                EXPECT_TRUE(Includes(before, after) || Includes(after, before));
                EXPECT_GE(action.Cursor, 100);
                EXPECT_LE(action.Cursor, 115);

                // dx + 1 and dy + 1 turn offsets -1..1 into table indices 0..2.
                const std::uint8_t shifted =
                    ShapeShiftTable[static_cast<std::size_t>(shape)][dx + 1][dy + 1];
                if (shifted != shape) {
                    // A changed shape moves the anchor to (dx, dy) while covering exactly the old
                    // cells.
                    EXPECT_EQ(CellsOf(shifted, dx, dy), before);
                } else {
                    // An unchanged entry is only allowed when (dx, dy) is no cell of a non-centre
                    // key, or when re-anchoring there with the same shape would cover the same
                    // cells anyway.
                    EXPECT_FALSE(shape != goCenter && before.contains({dx, dy}) &&
                                 CellsOf(shape, dx, dy) != before);
                }
            }
        }
    }
}

class KeyEdgeTest : public KeyMatrixTest {
  protected:
    // Every hidden cell is covered by a visible key, as the data's own reading of the shapes
    // (which the compilers use) says, and every covered cell is hidden.
    void ExpectCellsMatchData() {
        // Hidden cells come from the cells' visibility and covered cells from the data's reading
        // of each visible used key. The two sets must be equal, and each visible used cell's shape
        // must match its key's.
        CellSet hidden;
        CellSet covered;
        for (const auto& cell : matrix().KeyList) {
            const TContainerAbstractKey& key = *cell->Key();
            if (!cell->Visible()) {
                hidden.insert({key.Col, key.Row});
                EXPECT_TRUE(key.Used);
            } else if (key.Used) {
                EXPECT_EQ(cell->Shape(), key.Shape);
                for (const TContainerAbstractKey* part : data.CoveredKeys(key)) {
                    covered.insert({part->Col, part->Row});
                }
            }
        }
        EXPECT_EQ(hidden, covered);
    }
};

// One edge click: a key named A placed at (column, row) with shape, then clicked in zone (dx, dy).
struct EdgeCase {
    const char* name;
    int column;
    int row;
    std::uint8_t shape;
    int dx;
    int dy;
    int cursor;  // shown over the zone; 0: the default
    // Expected keys after the click; the part after '/' is the shape, absent for a single-cell
    // key.
    const char* after;
};

TEST_F(KeyEdgeTest, EdgeClicksMergeAndSplitInEveryDirection) {
    const EdgeCase cases[] = {
        {"single grows up-left", 1, 1, goCenter, -1, -1, 101, "A@1,1/5"},
        {"single grows left", 1, 1, goCenter, -1, 0, 104, "A@1,1/1"},
        {"single grows down-left", 1, 1, goCenter, -1, 1, 100, "A@1,1/7"},
        {"single grows up", 1, 1, goCenter, 0, -1, 107, "A@1,1/3"},
        {"single grows down", 1, 1, goCenter, 0, 1, 106, "A@1,1/4"},
        {"single grows up-right", 1, 1, goCenter, 1, -1, 103, "A@1,1/6"},
        {"single grows right", 1, 1, goCenter, 1, 0, 105, "A@1,1/2"},
        {"single grows down-right", 1, 1, goCenter, 1, 1, 102, "A@1,1/8"},
        {"single in column 0 cannot grow left", 0, 1, goCenter, -1, 0, 0, "A@0,1"},
        {"single in row 0 cannot grow up", 1, 0, goCenter, 0, -1, 0, "A@1,0"},
        {"single in the last column cannot grow right", 3, 1, goCenter, 1, 0, 0, "A@3,1"},
        {"left pair split at its right end", 2, 1, goLeft, 1, 0, 112, "A@1,1"},
        {"left pair split at its left end", 2, 1, goLeft, -1, 0, 113, "A@2,1"},
        {"left pair grows up", 2, 1, goLeft, 0, -1, 107, "A@2,1/5"},
        {"left pair grows down", 2, 1, goLeft, 0, 1, 106, "A@2,1/7"},
        {"right pair split at its left end", 1, 1, goRight, -1, 0, 113, "A@2,1"},
        {"right pair grows up from its corner", 1, 1, goRight, 1, -1, 107, "A@1,1/6"},
        {"upper pair split at its bottom", 1, 2, goTop, 0, 1, 115, "A@1,1"},
        {"upper pair split at its top", 1, 2, goTop, 0, -1, 114, "A@1,2"},
        {"upper pair grows left", 1, 2, goTop, -1, 0, 104, "A@1,2/5"},
        {"lower pair split at its top", 1, 1, goBottom, 0, -1, 114, "A@1,2"},
        {"lower pair grows right", 1, 1, goBottom, 1, 0, 105, "A@1,1/8"},
        {"up-left quad keeps its anchor corner", 2, 2, goTopLeft, -1, -1, 110, "A@2,2"},
        {"up-left quad keeps the far corner", 2, 2, goTopLeft, 1, 1, 109, "A@1,1"},
        {"up-left quad keeps its right pair", 2, 2, goTopLeft, -1, 0, 113, "A@2,2/3"},
        {"up-left quad keeps its left pair", 2, 2, goTopLeft, 1, 0, 112, "A@1,2/3"},
        {"up-left quad keeps its lower pair", 2, 2, goTopLeft, 0, -1, 114, "A@2,2/1"},
        {"up-left quad keeps its upper pair", 2, 2, goTopLeft, 0, 1, 115, "A@2,1/1"},
        {"up-left quad keeps its top-right corner", 2, 2, goTopLeft, -1, 1, 111, "A@2,1"},
        {"up-left quad keeps its bottom-left corner", 2, 2, goTopLeft, 1, -1, 108, "A@1,2"},
        {"down-right quad keeps the far corner", 1, 1, goBottomRight, -1, -1, 110, "A@2,2"},
        {"down-right quad keeps its lower pair", 1, 1, goBottomRight, 0, -1, 114, "A@1,2/2"},
        {"up-right quad keeps its left pair", 1, 2, goTopRight, 1, 0, 112, "A@1,2/3"},
        {"down-left quad keeps its top-right corner", 2, 1, goBottomLeft, -1, 1, 111, "A@2,1"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the data and every cell to an unused single cell, so keys from the
        // previous case cannot block or merge.
        data.ClearKeys();
        for (const auto& cell : matrix().KeyList) {
            cell->SetShape(goCenter);
            cell->SetUsed(false);
        }
        PlaceKey(c.column, c.row, "A", c.shape);
        project.SetModifiedFlag(false);
        mouse().Click(At(c.column, c.row));
        // Emptying the recorded cursors makes back() the one set by this hover.
        services.cursors.cursors.clear();

        const TPoint edge = Edge(c.column, c.row, c.dx, c.dy);
        mouse().Hover(edge);
        ASSERT_FALSE(services.cursors.cursors.empty());
        EXPECT_EQ(services.cursors.cursors.back(), c.cursor);
        mouse().Click(edge);

        EXPECT_EQ(Keys(), c.after);
        // A zone with the default cursor offers no action, so the project stays unmodified.
        EXPECT_EQ(project.Modified(), c.cursor != 0);
        // The selection lists the key without its shape suffix, so the '/' part is cut off.
        EXPECT_EQ(Selection(), std::string(c.after).substr(0, std::string(c.after).find('/')));
        ExpectCellsMatchData();
        // The click far outside every module clears the selection before the next case.
        mouse().Click(TPoint{2000, 2000});  // away: nothing selected
    }
}

TEST_F(KeyEdgeTest, PairGrowsIntoQuadOnlyWhenBothCellsAreFree) {
    PlaceKey(1, 1, "A", goRight);
    PlaceKey(2, 0, "X");
    mouse().Click(At(1, 1));
    // Growing up is refused because X holds one of the two cells above the pair; the zone shows
    // the default cursor.
    mouse().Click(Edge(1, 1, 0, -1));
    EXPECT_EQ(Keys(), "X@2,0 A@1,1/2");
    EXPECT_EQ(services.cursors.cursors.back(), kDefaultCursor);

    // Both cells below are free, so the pair becomes a quad anchored at (1, 1).
    mouse().Click(Edge(1, 1, 0, 1));
    EXPECT_EQ(Keys(), "X@2,0 A@1,1/8");
    ExpectCellsMatchData();
}

TEST_F(KeyEdgeTest, AnUnselectedKeyIsOnlySelectedByAnEdgeClick) {
    PlaceKey(1, 1, "A");
    mouse().Click(Edge(1, 1, 1, 0));
    EXPECT_EQ(Keys(), "A@1,1");
    EXPECT_EQ(Selection(), "A@1,1");
    mouse().Click(Edge(1, 1, 1, 0));
    EXPECT_EQ(Keys(), "A@1,1/2");
}

TEST_F(KeyEdgeTest, ContentThatMovesLeavesNoSelectionMarkBehind) {
    PlaceKey(1, 1, "A", goRight);
    mouse().Click(At(1, 1));
    // Splitting the right pair at its left end keeps the cell at (2, 1). The selection mark moves
    // with the key instead of staying on the old anchor cell.
    mouse().Click(Edge(1, 1, -1, 0));
    EXPECT_EQ(Keys(), "A@2,1");
    EXPECT_FALSE(KeyAt(1, 1).Selected());
    EXPECT_TRUE(KeyAt(2, 1).Selected());
    // A key made later at the old cell starts unselected and can be dragged from its middle.
    EXPECT_TRUE(KeyAt(1, 1).CanDrag());
}

TEST_F(KeyEdgeTest, AnEdgePressNeitherDragsNorChangesTheSelection) {
    PlaceKey(1, 1, "A");
    PlaceKey(3, 3, "B");
    mouse().Click(At(1, 1));
    // A press in an edge zone of a selected key never starts a drag, even when the pointer then
    // moves over another key.
    mouse().Press(Edge(1, 1, 1, 0));
    mouse().DragTo(At(3, 5));
    EXPECT_EQ(services.context.Mouse().DragState, TDragState::Idle);
    EXPECT_EQ(Selection(), "A@1,1");
}

}  // namespace
}  // namespace zt::testing
