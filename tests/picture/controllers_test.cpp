/*
 * Checks the controllers that lay a project's modules out side by side and route work to them.
 * Each test builds a TestProject on shared PictureServices, adds a master, matrices or a glyph
 * controller, then calls Relayout, which assigns pixel positions and project columns. The tests
 * cover cell lookup and drop placement across module boundaries, ownership in the controllers
 * list, invalidation and scrolling through the RecordingView, and zoom. SetView must come before
 * invalidations or scrolling can reach the view.
 */
#include <gtest/gtest.h>

#include "model/ErrorManager.h"
#include "picture_fixture.h"

namespace zt::testing {
namespace {

class ControllersTest : public ::testing::Test {
  protected:
    PictureServices services;
    TestProject project{services.context};
    RecordingView view;
};

TEST_F(ControllersTest, LayoutGivesEachVisibleModuleItsPixelsAndCells) {
    TestMasterController& master = project.AddMaster();
    TestMatrixController& first = project.AddMatrix(8, 8);
    TestMatrixController& hidden = project.AddMatrix(4, 8);
    TestMatrixController& second = project.AddMatrix(12, 8);
    TestGlyphController& glyph = project.AddController<TestGlyphController>();
    glyph.PlaceGlyph(*master.Primitive(), 17, 45);
    // Hiding this matrix before Relayout means it gets no pixels and no columns, so second follows
    // first directly.
    hidden.Body().SetVisible(false);
    project.SetView(&view);
    project.Relayout();

    EXPECT_EQ(project.Primitives().Count(), 3u);  // the placed glyph stays on the master
    EXPECT_EQ(first.Body().GetPixelLeft(), 85);
    // first is 8 columns of 66 units plus 20 at scale 1, which is 548, so second starts at 85 +
    // 548 = 633.
    EXPECT_EQ(second.Body().GetPixelLeft(), 85 + 8 * 66 + 20);
    // The width adds the 85 master pixels, 548 for first and 12 * 66 + 20 = 812 for second; hidden
    // adds nothing.
    EXPECT_EQ(project.ContentWidth(), 85 + 548 + 812);
    EXPECT_EQ(project.ContentHeight(), 590);
    EXPECT_EQ(view.content, (TSize{project.ContentWidth(), 590}));

    // Each case: a project cell and the controller with its own cell, or none.
    struct Case {
        std::int64_t column, row;
        TAbstractPrimitiveConroller* controller;
        std::int32_t ownColumn;
    };
    // The two visible matrices span project columns 0..7 and 8..19. Column 20 is past the end, and
    // negative cells find nothing. Row 99 still finds first, so a row below a module is not
    // refused here.
    for (const Case& c :
         {Case{0, 0, &first, 0}, Case{7, 3, &first, 7}, Case{9, 0, &second, 1},
          Case{19, 7, &second, 11}, Case{20, 0, nullptr, 0}, Case{-1, 0, nullptr, 0},
          Case{3, -1, nullptr, 0}, Case{3, 99, &first, 3}}) {
        TAbstractPrimitiveConroller* found = project.ControllerAt(c.column, c.row);
        EXPECT_EQ(found, c.controller) << c.column << "," << c.row;
        if (found != nullptr) {
            // The own column is the project column minus OriginX, for example 19 - 8 = 11 in
            // second.
            EXPECT_EQ(c.column - found->GetOriginX(), c.ownColumn);
        }
    }
    EXPECT_EQ(master.OriginX, 0);
    EXPECT_EQ(second.OriginX, 8);

    // A project whose modules are all hidden has no content.
    for (const auto& controller : project.Controllers()) {
        // Only module primitives are hidden; a controller without a primitive is skipped by the
        // null check.
        if (controller->Primitive() != nullptr && controller->Primitive()->IsModule) {
            controller->Primitive()->SetVisible(false);
        }
    }
    project.Relayout();
    EXPECT_EQ(project.ContentWidth(), 0);
    EXPECT_EQ(project.ContentHeight(), 0);
    EXPECT_EQ(project.ControllerAt(0, 0), nullptr);
}

TEST_F(ControllersTest, DropDataPlacesItemsOfAListAcrossModules) {
    TestMatrixController& left = project.AddMatrix(2, 2);
    TestMatrixController& right = project.AddMatrix(2, 2);
    project.Relayout();
    TCustomDataContainerList list;
    for (const auto& [column, caption] : {std::pair{0, "a"}, std::pair{1, "b"}}) {
        auto key = std::make_unique<TContainerAbstractKey>();
        key->Caption = caption;
        key->Used = true;
        key->Col = column;
        list.Add(std::move(key));
    }
    // Project cells 1 and 2 lie in both modules.
    EXPECT_TRUE(project.CanDropData(1, 1, list));
    // Dropping at 3 would put b on column 4, but the two 2-column modules end at column 3.
    EXPECT_FALSE(project.CanDropData(3, 1, list));  // cell 4 lies beyond the last module
    EXPECT_FALSE(project.CanDropData(1, 2, list));  // row 2 lies below both matrices
    left.PlaceKey(1, 0, "x");
    EXPECT_FALSE(project.CanDropData(1, 0, list));  // a cell that holds a key refuses

    // Both items land, and the selection afterwards holds exactly the dropped keys.
    project.DropData(true, 1, 1, list);
    EXPECT_EQ(KeysOf(left), "x@1,0 a@1,1");
    EXPECT_EQ(KeysOf(right), "b@0,1");
    EXPECT_EQ(SelectionOf(services.context), "a@1,1 b@0,1");
    // Items over no module are skipped.
    project.DropData(false, 3, 0, list);
    // At column 3, a goes to right's own column 1 in row 0 and b, at column 4, is dropped; right's
    // earlier b@0,1 stays.
    EXPECT_EQ(KeysOf(right), "a@1,0 b@0,1");
}

TEST_F(ControllersTest, ControllersListFreesWhatItHoldsAndIgnoresStrangers) {
    TestMatrixController& matrix = project.AddMatrix(2, 2);
    TestProject other(services.context);
    TestMatrixController& stranger = other.AddMatrix(1, 1);
    // Removing a controller this list does not hold changes neither list.
    project.Controllers().Remove(stranger);
    EXPECT_EQ(project.Controllers().Count(), 1u);
    EXPECT_EQ(other.Controllers().Count(), 1u);
    project.Controllers().Remove(matrix);
    EXPECT_EQ(project.Controllers().Count(), 0u);
    // An index into an empty list gives nullptr rather than failing.
    EXPECT_EQ(project.Controllers().GetItem(0), nullptr);
}

TEST_F(ControllersTest, InvalidatingGoesToTheWindowAndNowhereWithoutOne) {
    TestMatrixController& matrix = project.AddMatrix(2, 2);
    project.Relayout();
    matrix.KeyAt(1, 1)->Invalidate();  // no window yet: nothing happens
    project.SetView(&view);
    matrix.KeyAt(1, 1)->Invalidate();
    // At scale 1 a body's cells start at (10, 32) and are 66 wide, so key (1, 1) covers 76..142 by
    // 98..164.
    EXPECT_EQ(view.invalidated, (std::vector<TRect>{{76, 98, 142, 164}}));
}

TEST_F(ControllersTest, ScrollIntoViewBringsInRectanglesThatStartOutside) {
    project.SetView(&view);
    view.client = {300, 200};
    struct Case {
        TPoint from;
        TRect rect;
        TPoint to;
    };
    // With a 300 x 200 client, a rect ending at (420, 300) needs scroll (120, 100), and a rect
    // left of the scroll origin moves it to its Left. A rect whose top-left is already visible
    // leaves the scroll unchanged even when it reaches past the edge.
    for (const Case& c :
         {Case{{0, 0}, {10, 10, 50, 50}, {0, 0}}, Case{{100, 0}, {10, 10, 50, 50}, {10, 0}},
          Case{{0, 0}, {350, 250, 420, 300}, {120, 100}},
          Case{{0, 0}, {250, 10, 420, 50}, {0, 0}}}) {  // starts inside: stays
        view.scroll = c.from;
        project.ScrollIntoView(c.rect);
        EXPECT_EQ(view.scroll, c.to) << c.rect.Left;
    }
}

TEST_F(ControllersTest, ZoomRescalesEveryModuleAndLaysThemOutAgain) {
    TestMatrixController& shown = project.AddMatrix(2, 2);
    TestMatrixController& hidden = project.AddMatrix(2, 2);
    hidden.Body().SetVisible(false);
    project.SetView(&view);
    project.Relayout();
    project.SetScale(1.5);
    EXPECT_EQ(project.GetScale(), 1.5);
    EXPECT_EQ(shown.KeyAt(1, 1)->Scale(), 1.5);
    // The hidden module is ready for when it is shown.
    EXPECT_EQ(hidden.Body().Scale(), 1.5);
    // The shown matrix is 2 * 66 + 20 = 152 units, and at 1.5 this gives 228 pixels.
    EXPECT_EQ(project.ContentWidth(), RoundHalfEven(152 * 1.5));
    EXPECT_EQ(shown.Body().Bitmap()->Width(), 228);
    EXPECT_GE(view.invalidatedAll, 1);
    EXPECT_GT(shown.KeyAt(1, 1)->draws, 0);
    // A zero scale is ignored, so the earlier 1.5 stays.
    project.SetScale(0);
    EXPECT_EQ(project.GetScale(), 1.5);
}

}  // namespace
}  // namespace zt::testing
