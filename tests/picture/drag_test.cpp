#include <gtest/gtest.h>

#include <string>

#include "window_fixture.h"

namespace zt::testing {
namespace {

// A second project window beside the first, with a 3 x 2 matrix; neither project starts
// modified.
class DragTest : public PictureWindowTest {
  protected:
    DragTest() {
        project.SetModifiedFlag(false);
        other.project.SetModifiedFlag(false);
    }

    ProjectWindow other{services, 3, 2};
};

TEST_F(DragTest, KeysMoveWhereAllOfThemFitAndGoBackWhereTheyDoNot) {
    // Keys a and b are selected, y stands aside. Each case: the cell grabbed, the cell
    // released on, the keys after and how many keys are selected.
    struct Case {
        const char* name;
        TPoint grab, drop;  // cells
        const char* after;
        std::size_t selected;
    };
    const Case cases[] = {
        {"one cell right", {0, 0}, {1, 0}, "a@1,0 b@2,0 y@3,2", 2},
        {"down into free cells", {0, 0}, {0, 1}, "a@0,1 b@1,1 y@3,2", 2},
        {"grabbed by the second key", {1, 0}, {2, 2}, "a@1,2 b@2,2 y@3,2", 2},
        {"a key would leave the matrix", {0, 0}, {3, 0}, "a@0,0 b@1,0 y@3,2", 2},
        {"a key would meet another key", {0, 0}, {2, 2}, "a@0,0 b@1,0 y@3,2", 2},
        // No drag: the release leaves the pressed key alone in the selection.
        {"released where it was pressed", {0, 0}, {0, 0}, "a@0,0 b@1,0 y@3,2", 1},
    };
    for (const Case& c : cases) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 3; ++row) {
                matrix.ClearData(*matrix.KeyAt(column, row));
            }
        }
        matrix.PlaceKey(0, 0, "a");
        matrix.PlaceKey(1, 0, "b");
        matrix.PlaceKey(3, 2, "y");
        mouse.Click(At(0, 0));
        mouse.Click(At(1, 0), TShiftFlag::Ctrl);
        mouse.Press(At(c.grab.X, c.grab.Y));
        mouse.DragTo(PointIn(*matrix.KeyAt(c.grab.X, c.grab.Y), 0.9, 0.5));  // same cell
        EXPECT_EQ(state.DragState, TDragState::Pressed) << c.name;
        mouse.DragTo(At(c.drop.X, c.drop.Y));
        mouse.Release(At(c.drop.X, c.drop.Y));
        EXPECT_EQ(KeysOf(matrix), c.after) << c.name;
        EXPECT_EQ(state.DragState, TDragState::Idle) << c.name;
        EXPECT_EQ(services.context.Drag().Buffer().Count(), 0u) << c.name;
        EXPECT_EQ(services.context.Selection().Count(), c.selected) << c.name;
    }
}

TEST_F(DragTest, PreviewFollowsThePointerCellByCell) {
    matrix.PlaceKey(0, 0, "a");
    mouse.Press(At(0, 0));
    mouse.DragTo(At(1, 0));
    EXPECT_EQ(KeysOf(matrix), "a@1,0");
    EXPECT_EQ(state.DragState, TDragState::Dragging);
    mouse.DragTo(At(3, 0));
    EXPECT_EQ(KeysOf(matrix), "a@3,0");
    mouse.DragTo(At(3, 2));
    EXPECT_EQ(KeysOf(matrix), "a@3,2");
    EXPECT_EQ(SelectionOf(services.context), "a@3,2");
    // Over the body's frame no key shows, and releasing there puts the key back.
    mouse.DragTo(PointIn(matrix.Body(), 0.5, 0.02));
    EXPECT_EQ(KeysOf(matrix), "");
    mouse.Release(PointIn(matrix.Body(), 0.5, 0.02));
    EXPECT_EQ(KeysOf(matrix), "a@0,0");
    EXPECT_EQ(SelectionOf(services.context), "a@0,0");
}

TEST_F(DragTest, ReleaseOverTheBackgroundKeepsTheKeysAtThePreview) {
    matrix.PlaceKey(0, 0, "a");
    mouse.Press(At(0, 0));
    mouse.DragTo(At(2, 1));
    mouse.DragTo({project.ContentWidth() + 30, 10});
    mouse.Release({project.ContentWidth() + 30, 10});
    EXPECT_EQ(KeysOf(matrix), "a@2,1");
    EXPECT_EQ(state.DragState, TDragState::Idle);
}

TEST_F(DragTest, PairGrabbedByItsCoveredCellGoesBackToItsOwnCells) {
    matrix.PlaceKey(1, 0, "pair", goRight);  // cells (1, 0) and (2, 0)
    matrix.PlaceKey(0, 2, "x");
    mouse.Press(At(2, 0));  // the covered cell, inside the pair
    // While it is dragged the cell that was its anchor follows the pointer.
    mouse.DragTo(At(1, 1));
    EXPECT_EQ(KeysOf(matrix), "pair@2,1/1 x@0,2");
    mouse.DragTo(At(0, 2));  // would meet x
    EXPECT_EQ(KeysOf(matrix), "x@0,2");
    mouse.Release(At(0, 2));
    // The same two cells, now anchored at the cell that was pressed.
    EXPECT_EQ(KeysOf(matrix), "pair@2,0/1 x@0,2");
    EXPECT_TRUE(matrix.KeyAt(1, 0)->Key().Used);
    EXPECT_FALSE(matrix.KeyAt(1, 0)->Visible());
}

TEST_F(DragTest, KeysDraggedIntoAnotherProjectsWindowLandThere) {
    matrix.PlaceKey(0, 0, "a");
    matrix.PlaceKey(1, 0, "b");
    mouse.Click(At(0, 0));
    mouse.Click(At(1, 0), TShiftFlag::Ctrl);
    mouse.Press(At(1, 0));
    mouse.DragTo(At(2, 0));
    EXPECT_EQ(KeysOf(matrix), "a@1,0 b@2,0");
    // The pointer crosses into the other window, which becomes the active one.
    mouse.DragTo({project.ContentWidth() + 40, 20});
    services.active.active = &other.project;
    other.mouse.DragTo(other.At(2, 1));
    EXPECT_EQ(KeysOf(matrix), "");
    EXPECT_EQ(KeysOf(other.matrix), "a@1,1 b@2,1");
    other.mouse.Release(other.At(2, 1));
    EXPECT_EQ(KeysOf(other.matrix), "a@1,1 b@2,1");
    EXPECT_EQ(KeysOf(matrix), "");
    EXPECT_EQ(SelectionOf(services.context), "a@1,1 b@2,1");
    EXPECT_EQ(services.context.Selection().SelectionProject(), &other.project);
    // Both projects changed.
    EXPECT_TRUE(project.Modified());
    EXPECT_TRUE(other.project.Modified());
}

TEST_F(DragTest, DropThatFitsNowhereInTheOtherWindowSendsTheKeysHome) {
    matrix.PlaceKey(0, 0, "a");
    matrix.PlaceKey(3, 0, "b");  // four cells wide: fits in no row of the other matrix
    other.matrix.PlaceKey(0, 0, "o");
    mouse.Click(At(0, 0));
    mouse.Click(At(3, 0), TShiftFlag::Ctrl);
    mouse.Press(At(0, 0));
    mouse.DragTo(At(0, 1));
    services.active.active = &other.project;
    other.mouse.DragTo(other.At(0, 1));
    EXPECT_EQ(KeysOf(other.matrix), "o@0,0");
    EXPECT_EQ(KeysOf(matrix), "");
    other.mouse.Release(other.At(0, 1));
    EXPECT_EQ(KeysOf(matrix), "a@0,0 b@3,0");
    EXPECT_EQ(KeysOf(other.matrix), "o@0,0");
    // The keys that went home are selected, in their own project; the next selection step in
    // the active window does not mix the two projects.
    EXPECT_EQ(SelectionOf(services.context), "a@0,0 b@3,0");
    EXPECT_EQ(services.context.Selection().SelectionProject(), &project);
    other.mouse.Click(other.At(0, 0), TShiftFlag::Ctrl);
    EXPECT_EQ(SelectionOf(services.context), "o@0,0");
    EXPECT_FALSE(matrix.KeyAt(0, 0)->Selected());
}

TEST_F(DragTest, EscapeOrALostMouseSendsTheKeysBackFromAnyPreview) {
    for (const bool escape : {true, false}) {
        matrix.PlaceKey(0, 0, "a");
        mouse.Press(At(0, 0));
        mouse.DragTo(At(2, 2));
        ASSERT_EQ(KeysOf(matrix), "a@2,2");
        if (escape) {
            input.KeyDown(kVkEscape, TShiftFlag::Left);
        } else {
            input.MouseLost();
        }
        EXPECT_EQ(KeysOf(matrix), "a@0,0") << escape;
        EXPECT_EQ(state.DragState, TDragState::Idle) << escape;
        // The release that may still come does nothing more.
        mouse.Release(At(2, 2));
        EXPECT_EQ(KeysOf(matrix), "a@0,0") << escape;
    }
    // A press that has not become a drag yet is simply dropped.
    mouse.Press(At(0, 0));
    input.MouseLost();
    EXPECT_EQ(state.DragState, TDragState::Idle);
}

TEST_F(DragTest, ClosingAWindowDuringADragEndsItFirst) {
    // The preview stands in the other window, which is closed.
    matrix.PlaceKey(0, 0, "a");
    mouse.Press(At(0, 0));
    services.active.active = &other.project;
    other.mouse.DragTo(other.At(1, 1));
    ASSERT_EQ(KeysOf(other.matrix), "a@1,1");
    other.project.ClosePicture();
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_EQ(KeysOf(matrix), "a@0,0");
    EXPECT_EQ(services.context.Selection().SelectionProject(), &project);

    // The window the keys come from is closed while they are shown in this one.
    ProjectWindow third(services, 2, 2);
    services.active.active = &project;
    mouse.Press(At(0, 0));
    mouse.DragTo(At(1, 0));
    {
        ProjectWindow doomed(services, 2, 2);
        doomed.matrix.PlaceKey(1, 1, "d");
        mouse.Release(At(1, 0));
        services.active.active = &doomed.project;
        doomed.mouse.Press(doomed.At(1, 1));
        services.active.active = &third.project;
        third.mouse.DragTo(third.At(0, 0));
        ASSERT_EQ(KeysOf(third.matrix), "d@0,0");
    }
    // The drag was called off while the first window's data still existed: nothing is left
    // pointing at them, and the previewed key went back into the window that closed.
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_EQ(state.DragOrigin, nullptr);
    EXPECT_EQ(KeysOf(third.matrix), "");
    EXPECT_TRUE(services.context.Selection().IsEmpty());
    EXPECT_EQ(KeysOf(matrix), "a@1,0");
}

TEST_F(DragTest, DraggingMarksTheProjectsModified) {
    matrix.PlaceKey(0, 0, "a");
    mouse.Click(At(0, 0));
    EXPECT_FALSE(project.Modified());  // selecting changes nothing
    mouse.Drag(At(0, 0), At(1, 1));
    EXPECT_TRUE(project.Modified());
    EXPECT_FALSE(other.project.Modified());
}

}  // namespace
}  // namespace zt::testing
