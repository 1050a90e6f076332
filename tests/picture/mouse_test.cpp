#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace zt::testing {
namespace {

class MouseTest : public PictureWindowTest {
  protected:
    // The project's log without the hover entries.
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        std::copy_if(project.log.begin(), project.log.end(), std::back_inserter(heard),
                     [](const std::string& entry) {
                         return entry.rfind("Enter", 0) != 0 && entry.rfind("Leave", 0) != 0;
                     });
        return heard;
    }
};

TEST_F(MouseTest, ReleaseNearThePressAndSoonAfterItIsAClick) {
    // Each case: where the release is (pixels from the press) and how long after it.
    struct Case {
        int dx, dy;
        std::int64_t afterMs;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{0, 0, 100, {"Click 1,1"}}, Case{5, 0, 100, {"Click 1,1"}},
          Case{0, -5, 100, {"Click 1,1"}}, Case{6, 0, 100, {"Up 1,1"}}, Case{0, 6, 100, {"Up 1,1"}},
          Case{0, 0, 2999, {"Click 1,1"}}, Case{0, 0, 3000, {}}}) {
        project.log.clear();
        const TPoint press = At(1, 1);  // an empty position: presses there never select
        mouse.Press(press);
        services.clock.Advance(c.afterMs);
        input.Release(TMouseButton::Left, {}, {press.X + c.dx, press.Y + c.dy});
        EXPECT_EQ(Heard(), c.heard) << c.dx << "," << c.dy << " after " << c.afterMs;
        EXPECT_EQ(state.DragState, TDragState::Idle);
    }
}

TEST_F(MouseTest, ClickTimeCountsAcrossTheTickCountsWrapRound) {
    services.clock.Advance(0xFFFFFFFFLL - 10000 - 100);  // 100 ms before the 32-bit wrap
    mouse.Press(At(2, 0));
    services.clock.Advance(300);
    input.Release(TMouseButton::Left, {}, At(2, 0));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click 2,0"}));
}

TEST_F(MouseTest, PressSelectsReleaseReducesAMultiSelectionUnlessCtrl) {
    matrix.PlaceKey(0, 0, "a");
    matrix.PlaceKey(1, 0, "b");
    matrix.PlaceKey(2, 0, "c");
    mouse.Click(At(0, 0));
    EXPECT_EQ(SelectionOf(services.context), "a@0,0");
    mouse.Click(At(1, 0), TShiftFlag::Ctrl);
    mouse.Click(At(2, 0), TShiftFlag::Ctrl);
    EXPECT_EQ(SelectionOf(services.context), "a@0,0 b@1,0 c@2,0");

    // Pressing one key of the selection keeps it (so it can be dragged) without telling
    // anyone; releasing without a drag leaves that key alone.
    const int told = services.selection.changes;
    mouse.Press(At(1, 0));
    EXPECT_EQ(SelectionOf(services.context), "a@0,0 b@1,0 c@2,0");
    EXPECT_EQ(services.selection.changes, told);
    EXPECT_EQ(state.DragState, TDragState::Pressed);
    mouse.Release(At(1, 0));
    EXPECT_EQ(SelectionOf(services.context), "b@1,0");
    EXPECT_EQ(services.selection.changes, told + 1);

    // With Ctrl the press toggles the key and the release keeps the rest.
    mouse.Click(At(0, 0), TShiftFlag::Ctrl);
    mouse.Click(At(2, 0), TShiftFlag::Ctrl);
    mouse.Click(At(0, 0), TShiftFlag::Ctrl);
    EXPECT_EQ(SelectionOf(services.context), "b@1,0 c@2,0");
    EXPECT_FALSE(matrix.KeyAt(0, 0)->Selected());
    EXPECT_TRUE(matrix.KeyAt(2, 0)->Selected());
}

TEST_F(MouseTest, PressOnTheBodyKeepsTheModuleFocusedOnTheBackgroundItDoesNot) {
    matrix.PlaceKey(0, 0, "a");
    mouse.Click(At(0, 0));
    EXPECT_TRUE(matrix.Body().Selected());  // the module shows the focus
    EXPECT_FALSE(services.context.Selection().Contains(matrix.Body()));

    mouse.Click(PointIn(matrix.Body(), 0.5, 0.02));  // the body's frame, between no keys
    EXPECT_EQ(SelectionOf(services.context), "");
    EXPECT_TRUE(matrix.Body().Selected());
    EXPECT_EQ(state.FocusedModule, &matrix.Body());

    mouse.Click(At(0, 0));
    const int told = services.selection.changes;
    mouse.Click({project.ContentWidth() + 20, 10});  // the window's background
    EXPECT_EQ(SelectionOf(services.context), "");
    EXPECT_FALSE(matrix.Body().Selected());
    EXPECT_EQ(services.selection.changes, told + 1);
}

TEST_F(MouseTest, PressOnAGlyphThatCannotBeDraggedEndsWhereverItIsReleased) {
    TestMasterController& master = project.AddMaster();
    TestGlyph& glyph =
        project.AddController<TestGlyphController>().PlaceGlyph(*master.Primitive(), 17, 45);
    project.Relayout();
    const TPoint masterFrame = PointIn(*master.Primitive(), 0.1, 0.02);
    mouse.Click(CentreOf(glyph));
    ASSERT_EQ(SelectionOf(services.context), "glyph");

    // Released on the module the glyph stands on: the module is only focused and stays out
    // of the selection.
    mouse.Press(CentreOf(glyph));
    mouse.DragTo(masterFrame);
    mouse.Release(masterFrame);
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_FALSE(services.context.Selection().Contains(*master.Primitive()));
    EXPECT_EQ(services.context.Selection().Count(), 1u);
    EXPECT_TRUE(glyph.Selected());

    // Released over the window's background: the next press selects again.
    const TPoint background{project.ContentWidth() + 20, 10};
    mouse.Press(CentreOf(glyph));
    mouse.DragTo(background);
    mouse.Release(background);
    EXPECT_EQ(state.DragState, TDragState::Idle);
    matrix.PlaceKey(0, 0, "a");
    input.Press(TMouseButton::Left, TShiftFlag::Left, At(0, 0));
    EXPECT_EQ(SelectionOf(services.context), "a@0,0");
}

TEST_F(MouseTest, HoverFollowsThePointerAndLeavesOverTheBackground) {
    mouse.Hover(At(0, 0));
    mouse.Hover(At(0, 0));
    mouse.Hover(At(1, 0));
    mouse.Hover({project.ContentWidth() + 5, 5});
    EXPECT_EQ(project.log,
              (std::vector<std::string>{"Enter 0,0", "Leave 0,0", "Enter 1,0", "Leave 1,0"}));
    EXPECT_EQ(state.HotPrimitive, nullptr);
    mouse.Hover(PointIn(matrix.Body(), 0.5, 0.02));
    EXPECT_EQ(state.HotPrimitive, &matrix.Body());
}

TEST_F(MouseTest, RightButtonSelectsAndReleasesToTheKey) {
    matrix.PlaceKey(3, 2, "menu");
    mouse.Hover(At(3, 2));
    input.Press(TMouseButton::Right, TShiftFlag::Right, At(3, 2));
    input.Release(TMouseButton::Right, {}, At(3, 2));
    EXPECT_EQ(SelectionOf(services.context), "menu@3,2");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"RightUp 3,2"}));
    EXPECT_EQ(state.DragState, TDragState::Idle);
}

TEST_F(MouseTest, DoubleClickOnAnEmptyPlaceMakesAKeyThatThePressThenSelects) {
    const TPoint empty = At(2, 1);
    mouse.Click(empty);
    input.DoubleClick(TMouseButton::Left, TShiftFlag::Left, empty);
    input.Release(TMouseButton::Left, {}, empty);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click 2,1", "DblClick 2,1", "Edit 2,1"}));
    // The editor that the double click opened hears of the new key's selection.
    EXPECT_EQ(SelectionOf(services.context), "@2,1");
    EXPECT_TRUE(matrix.KeyAt(2, 1)->Key().Used);
}

TEST_F(MouseTest, SelectionOfAnotherProjectIsEmptiedByTheNextSelectionStep) {
    ProjectWindow other(services, 2, 2);
    matrix.PlaceKey(0, 0, "here");
    other.matrix.PlaceKey(1, 1, "there");
    mouse.Click(At(0, 0));

    // The other window becomes the active one; its first selection step starts afresh.
    services.active.active = &other.project;
    other.mouse.Click(other.At(1, 1), TShiftFlag::Ctrl);
    EXPECT_EQ(SelectionOf(services.context), "there@1,1");
    EXPECT_FALSE(matrix.KeyAt(0, 0)->Selected());
    EXPECT_EQ(services.context.Selection().SelectionProject(), &other.project);
    EXPECT_EQ(services.context.ActiveProjectForm(), &other.project);
}

}  // namespace
}  // namespace zt::testing
