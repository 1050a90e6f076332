/*
 * Checks that removing a module, clearing controllers or closing a window leaves no stale
 * references behind. This is tested while the shared mouse state, selection, a repaint batch, a
 * band or a drag still refers to the removed part. LifetimeTest builds a project with a master, a
 * 4 by 3 matrix, an input and a pointer. RemoveMatrix takes the matrix controller out and redoes
 * the layout. The tests then inspect the TMouseState and the selection held in services.context,
 * and check that the pointer keeps working over what is left.
 */
#include <gtest/gtest.h>

#include <string>

#include "picture/dataTransfer.h"
#include "picture_fixture.h"

namespace zt::testing {
namespace {

class LifetimeTest : public ::testing::Test {
  protected:
    LifetimeTest() {
        services.active.active = &project;
        project.SetView(&view);
        project.Relayout();
    }

    TPoint At(int column, int row) const { return CentreOf(*matrix->KeyAt(column, row)); }
    void RemoveMatrix() {
        project.Controllers().Remove(*matrix);
        // After this, At must not be called, since it reads the matrix.
        matrix = nullptr;
        project.Relayout();
    }

    // Members are built in declaration order, so each initialiser can use the members above it.
    // The project needs services, the input needs the project, and the pointer needs the input and
    // the clock.
    PictureServices services;
    TestProject project{services.context};
    TestMasterController& master = project.AddMaster();
    TestMatrixController* matrix = &project.AddMatrix(4, 3);
    RecordingView view;
    TPictureInput input{project};
    Pointer mouse{input, services.clock};
    const TMouseState& state = services.context.Mouse();
};

TEST_F(LifetimeTest, RemovedModuleLeavesNoReferenceBehind) {
    matrix->PlaceKey(0, 0, "a");
    matrix->PlaceKey(1, 0, "b");
    mouse.Click(At(0, 0));
    mouse.Click(At(1, 0), TShiftFlag::Ctrl);
    mouse.Press(At(2, 1));  // hot, focused, click candidate and pressed cell: all in the module
    mouse.Hover(At(3, 2));
    // Opening a repaint batch queues the repaint of (1, 1) instead of running it. The removal must
    // then drop that queued entry, which the count of 0 checks.
    services.context.Repaints().Begin();
    matrix->KeyAt(1, 1)->Repaint();
    RemoveMatrix();
    EXPECT_EQ(state.HotPrimitive, nullptr);
    EXPECT_EQ(state.FocusedModule, nullptr);
    EXPECT_EQ(state.ClickCandidate, nullptr);
    EXPECT_EQ(state.AnchorCell, nullptr);
    EXPECT_EQ(state.PointerCell, nullptr);
    EXPECT_TRUE(services.context.Selection().IsEmpty());
    EXPECT_EQ(services.context.Repaints().Count(), 0u);
    services.context.Repaints().End();
    // The mouse goes on over what is left.
    mouse.Click({40, 300});
    EXPECT_EQ(state.FocusedModule, master.Primitive());
    // A click on empty space deselects the master selected by the previous click.
    mouse.Click({400, 300});
    EXPECT_FALSE(master.Primitive()->Selected());
}

TEST_F(LifetimeTest, ModuleRemovedDuringABandLeavesTheBandsListsClean) {
    matrix->PlaceKey(0, 0, "a");
    mouse.Click(At(0, 0));
    // Alt with the left button starts a band over the matrix. The move brings the band over A
    // before the module goes away.
    input.Press(TMouseButton::Left, TShiftFlag::Alt | TShiftFlag::Left, At(1, 1));
    input.Move(TShiftFlag::Alt | TShiftFlag::Left, At(0, 0));
    RemoveMatrix();
    EXPECT_TRUE(services.context.Selection().Snapshot().empty());
    EXPECT_TRUE(services.context.Selection().Pending().empty());
    // Releasing Alt after the removal still ends the band and returns the drag to idle.
    input.KeyUp(kVkAlt, TShiftFlag::Left);
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_TRUE(services.context.Selection().IsEmpty());
}

TEST_F(LifetimeTest, ModuleOfTheGrabbedKeyRemovedDuringTheDragLosesOnlyItsOwnKeys) {
    // A second window with its own 2 by 2 matrix shares the services. The drag starts in this
    // window and continues over the other one.
    ProjectWindow other(services, 2, 2);
    matrix->PlaceKey(0, 0, "a");
    mouse.Press(At(0, 0));
    services.active.active = &other.project;
    other.mouse.DragTo(other.At(1, 1));
    ASSERT_EQ(KeysOf(other.matrix), "a@1,1");
    RemoveMatrix();
    EXPECT_EQ(state.DragOrigin, nullptr);
    // The drag goes on into the other window, where the key can still land.
    other.mouse.DragTo(other.At(0, 0));
    EXPECT_EQ(KeysOf(other.matrix), "a@0,0");
    other.mouse.Release(other.At(0, 0));
    EXPECT_EQ(KeysOf(other.matrix), "a@0,0");
    EXPECT_EQ(state.DragState, TDragState::Idle);
}

// A glyph placed on the master loses its parent and shared bitmap when the master is removed, and
// repainting it afterwards does not throw.
TEST_F(LifetimeTest, GlyphPlacedOnAModuleOutlivesItWithoutReachingIt) {
    auto& glyph = project.AddController<TestGlyphController>();
    TestGlyph& placed = glyph.PlaceGlyph(*master.Primitive(), 17, 45);
    ASSERT_EQ(placed.Bitmap(), master.Primitive()->Bitmap());
    project.Controllers().Remove(master);
    EXPECT_EQ(placed.Parent(), nullptr);
    EXPECT_EQ(placed.Bitmap(), nullptr);
    EXPECT_NO_THROW(placed.Repaint());
    project.Controllers().Remove(glyph);
}

// Clearing removes the glyph controller before the master it sits on. Afterwards no controllers or
// primitives remain, and the matrix pointer is cleared because its controller is gone.
TEST_F(LifetimeTest, ControllersAreFreedLastFirstSoGlyphsGoBeforeTheirModule) {
    auto& glyph = project.AddController<TestGlyphController>();
    glyph.PlaceGlyph(*master.Primitive(), 17, 45);
    project.Controllers().Clear();
    EXPECT_EQ(project.Controllers().Count(), 0u);
    EXPECT_EQ(project.Primitives().Count(), 0u);
    matrix = nullptr;
}

TEST_F(LifetimeTest, ClosingTheWindowOfARunningBandCallsItOff) {
    matrix->PlaceKey(0, 0, "a");
    {
        ProjectWindow other(services, 2, 2);
        services.active.active = &other.project;
        other.input.Press(TMouseButton::Middle, TShiftFlag::Middle, {10, 10});
        ASSERT_EQ(state.BandForm, &other.project);
    }
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_EQ(state.BandForm, nullptr);
    EXPECT_EQ(services.context.Selection().SelectionProject(), nullptr);
    EXPECT_EQ(services.context.ActiveProjectForm(), nullptr);
    // A band whose input goes away first is called off as well.
    auto shortLived = std::make_unique<TPictureInput>(project);
    services.active.active = &project;
    shortLived->Press(TMouseButton::Middle, TShiftFlag::Middle, {10, 10});
    // Destroying only the input, while the project stays, ends that input's band as well.
    shortLived.reset();
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_FALSE(services.context.Selection().BandMode());
}

TEST_F(LifetimeTest, GlyphsInTheSelectionTravelWithNoKeyData) {
    auto& glyphController = project.AddController<TestGlyphController>();
    TestGlyph& glyph = glyphController.PlaceGlyph(*master.Primitive(), 17, 45);
    matrix->PlaceKey(0, 0, "a");
    mouse.Click(CentreOf(glyph));
    EXPECT_EQ(SelectionOf(services.context), "glyph");
    mouse.Click(At(0, 0), TShiftFlag::Ctrl);
    EXPECT_EQ(SelectionOf(services.context), "glyph a@0,0");
    // Dragging the key moves only the key, and the glyph leaves the selection.
    mouse.Drag(At(0, 0), At(2, 2));
    EXPECT_EQ(KeysOf(*matrix), "a@2,2");
    EXPECT_EQ(SelectionOf(services.context), "a@2,2");
    // Nothing is placed relative to a primitive without data.
    TCustomDataContainerList list;
    // The glyph has no data, so copying it adds nothing, and a list cannot be pasted relative to
    // it.
    CopySelection(glyph, list);
    EXPECT_EQ(list.Count(), 0u);
    CopySelection(*matrix->KeyAt(2, 2), list);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_FALSE(CanPasteHere(glyph, list));
    PasteHere(glyph, list);
    EXPECT_EQ(KeysOf(*matrix), "a@2,2");
}

}  // namespace
}  // namespace zt::testing
