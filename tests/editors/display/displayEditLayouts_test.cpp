// The rules of the display editors apart from their windows: the font editor's dots and row
// bytes, its overview cells and drag selection, the screen-saver picture's hit test, and how
// the settings dialog shows and reads its values.

#include <gtest/gtest.h>

#include <vector>

#include "editors/display/displaySettingsFields.h"
#include "editors/display/fontEditLayout.h"
#include "editors/display/gridEditLayout.h"

namespace zt {
namespace {

// Checks that a lone dot at row 0, column 0 packs to 0x10 in the first row byte. It also checks
// that unpacking any seven row bytes and packing them again gives the same bytes back.
TEST(FontEditLayoutTest, DotsPackIntoRowBytesWithTheLeftmostDotInBitFour) {
    font_edit::TDotView view{};
    view[0][0] = true;
    EXPECT_EQ(font_edit::PackDots(view), (std::array<std::uint8_t, 7>{0x10, 0, 0, 0, 0, 0, 0}));

    const std::array<std::uint8_t, 7> letterA{0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
    const font_edit::TDotView unpacked = font_edit::UnpackDots(letterA);
    EXPECT_TRUE(unpacked[0][1]);
    EXPECT_FALSE(unpacked[0][0]);
    EXPECT_TRUE(unpacked[6][4]);
    EXPECT_EQ(font_edit::PackDots(unpacked), letterA);
    // Bits above the five dots are not dots.
    EXPECT_EQ(font_edit::PackDots(font_edit::UnpackDots({0xFF, 0, 0, 0, 0, 0, 0}))[0], 0x1F);
}

TEST(FontEditLayoutTest, OverviewCellsStartAtTwentyAndHoldTheirCodes) {
    struct Case {
        int x;
        int y;
        std::optional<int> cell;
    };
    // Overview cells are 20-pixel squares starting at (20, 20). x from 20 to 39 is column 0 and 40
    // starts column 1. (339, 299) is column 15, row 13, which gives cell 13 * 16 + 15 = 223, the
    // last one. x 19, x 340 and y 300 lie outside the grid.
    for (const Case& c : std::vector<Case>{{20, 20, 0},
                                           {39, 39, 0},
                                           {40, 20, 1},
                                           {339, 299, 223},
                                           {19, 25, std::nullopt},
                                           {340, 25, std::nullopt},
                                           {25, 300, std::nullopt}}) {
        EXPECT_EQ(font_edit::OverviewCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
    // Codes are written in upper-case hex with an "h" suffix.
    EXPECT_EQ(font_edit::CodeText(0xA0), "A0h");
    EXPECT_EQ(font_edit::CodeText(0x2F), "2Fh");
}

// A drag from cell (2, 1) to (4, 3) covers 3 by 3 = 9 cells. Added to the one cell already
// selected, that gives 10. Swapping the two ends must give the same result, and cell (5, 2) just
// outside stays unselected.
TEST(FontEditLayoutTest, ADragSelectsTheRectangleBetweenItsCellsOverWhatWasSelected) {
    font_edit::TSelection saved{};
    saved[200] = true;
    const int from = font_edit::CellAt({2, 1});
    const int to = font_edit::CellAt({4, 3});

    const font_edit::TSelection dragged = font_edit::DragSelection(saved, from, to);
    EXPECT_EQ(dragged, font_edit::DragSelection(saved, to, from));
    std::size_t selected = 0;
    for (bool flag : dragged) {
        selected += flag ? 1 : 0;
    }
    EXPECT_EQ(selected, 9u + 1u);
    EXPECT_TRUE(dragged[static_cast<std::size_t>(font_edit::CellAt({3, 2}))]);
    EXPECT_FALSE(dragged[static_cast<std::size_t>(font_edit::CellAt({5, 2}))]);
    EXPECT_TRUE(dragged[200]);
}

// Each item names the part, the cell, the line, and the dot's column and row, all counted from
// zero. Points in the gaps between dots, and x = 7 to the left of the first cell, find nothing.
TEST(GridEditLayoutTest, APixelFindsTheDotOrMarkUnderIt) {
    using grid_edit::TGridItem;
    using grid_edit::TGridPart;
    struct Case {
        int x;
        int y;
        std::optional<TGridItem> item;
    };
    // Cell 1 of line 1 has its origin at (8, 8); cell 20 of line 2 at (882, 74).
    const std::vector<Case> cases = {
        {8, 8, TGridItem{TGridPart::Dot, 0, 0, 0, 0}},
        {8 + 34, 8 + 48, TGridItem{TGridPart::Dot, 0, 0, 4, 6}},
        {882 + 15, 74 + 22, TGridItem{TGridPart::Dot, 19, 1, 2, 3}},
        {8 + 10, 8 + 55, TGridItem{TGridPart::Bar, 0, 0, 0, 0}},
        {882 + 40, 74 + 40, TGridItem{TGridPart::Point, 19, 1, 0, 0}},
        {882 + 40, 74 + 50, TGridItem{TGridPart::Tail, 19, 1, 0, 0}},
        {8 + 35, 8 + 10, std::nullopt},
        {8 + 40, 8 + 10, std::nullopt},
        {7, 8, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid_edit::GridItemAt(c.x, c.y), c.item) << c.x << "," << c.y;
    }
}

// A Tail toggle changes only Add3, and a second toggle returns it to 0. SetAll reaches the last
// dot (19, 1, 4, 6) and every mark array, both when setting and when clearing.
TEST(GridEditLayoutTest, TogglingAndSettingAllReachTheDotsAndEachMarkArray) {
    TGridMatrix grid;
    const grid_edit::TGridItem dot{grid_edit::TGridPart::Dot, 3, 1, 2, 5};
    const grid_edit::TGridItem tail{grid_edit::TGridPart::Tail, 7, 0, 0, 0};
    grid_edit::Toggle(grid, dot);
    grid_edit::Toggle(grid, tail);
    EXPECT_TRUE(grid.Dots[3][1][2][5]);
    EXPECT_EQ(grid.Add3[7][0], 1);
    EXPECT_EQ(grid.Add1[7][0], 0);
    grid_edit::Toggle(grid, tail);
    EXPECT_EQ(grid.Add3[7][0], 0);

    grid_edit::SetAll(grid, true);
    EXPECT_TRUE(grid.Dots[19][1][4][6]);
    EXPECT_EQ(grid.Add2[0][0], 1);
    grid_edit::SetAll(grid, false);
    EXPECT_FALSE(grid.Dots[3][1][2][5]);
    EXPECT_EQ(grid.Add1[19][1], 0);
}

// A value inside 0..count-1 is shown as it is. -1, and 13 (equal to the count), show the fallback
// index 12. Minutes accept only unsigned decimal digits, so "05" gives 5, while an empty string, a
// minus sign or a trailing letter give no value.
TEST(DisplaySettingsFieldsTest, AValueTheListLacksShowsItsFallbackAndMinutesAreDecimal) {
    EXPECT_EQ(display_fields::ShownIndex(3, 13, 12), 3);
    EXPECT_EQ(display_fields::ShownIndex(-1, 13, 12), 12);
    EXPECT_EQ(display_fields::ShownIndex(13, 13, 12), 12);
    EXPECT_EQ(display_fields::SaverMinutes("05"), 5);
    EXPECT_EQ(display_fields::SaverMinutes("99"), 99);
    EXPECT_EQ(display_fields::SaverMinutes(""), std::nullopt);
    EXPECT_EQ(display_fields::SaverMinutes("-1"), std::nullopt);
    EXPECT_EQ(display_fields::SaverMinutes("5a"), std::nullopt);
}

}  // namespace
}  // namespace zt
