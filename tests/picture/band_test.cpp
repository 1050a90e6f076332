#include <gtest/gtest.h>

#include <string>

#include "window_fixture.h"

namespace zt::testing {
namespace {

// Keys in the top-left 2 x 2 cells and one key at (3, 2).
class BandTest : public PictureWindowTest {
  protected:
    BandTest() {
        for (const auto& [column, row, caption] :
             {std::tuple{0, 0, "a"}, std::tuple{1, 0, "b"}, std::tuple{0, 1, "c"},
              std::tuple{1, 1, "d"}, std::tuple{3, 2, "z"}}) {
            matrix.PlaceKey(column, row, caption);
        }
    }

    // A band with Alt from one point to another, released there.
    void AltBand(TPoint from, TPoint to, TShiftState shift = {}) {
        const TShiftState held = shift.With(TShiftFlag::Alt);
        input.Press(TMouseButton::Left, held.With(TShiftFlag::Left), from);
        input.Move(held.With(TShiftFlag::Left), to);
        input.Release(TMouseButton::Left, held, to);
    }
};

TEST_F(BandTest, BandSelectsWhatItMeetsInEveryDirectionAndWithEachModifier) {
    // The band spans key a's centre and key d's centre, drawn from either end.
    const TPoint a = At(0, 0);
    const TPoint d = At(1, 1);
    struct Direction {
        TPoint from, to;
    };
    const Direction directions[] = {
        {a, d}, {d, a}, {{a.X, d.Y}, {d.X, a.Y}}, {{d.X, a.Y}, {a.X, d.Y}}};
    // Each case: the selection before the band, the modifier, the selection after.
    struct Case {
        const char* before;  // "b" or "z" or ""
        TShiftState shift;
        const char* after;
    };
    for (const Case& c : {Case{"z", {}, "a@0,0 c@0,1 b@1,0 d@1,1"},
                          Case{"z", TShiftFlag::Shift, "z@3,2 a@0,0 c@0,1 b@1,0 d@1,1"},
                          Case{"z", TShiftFlag::Ctrl, "z@3,2"}, Case{"b", TShiftFlag::Ctrl, ""}}) {
        for (const Direction& direction : directions) {
            const std::string before = c.before;
            if (before.empty()) {
                mouse.Click({project.ContentWidth() + 5, 5});
            } else {
                mouse.Click(before == "b" ? At(1, 0) : At(3, 2));
            }
            const int told = services.selection.changes;
            AltBand(direction.from, direction.to, c.shift);
            EXPECT_EQ(SelectionOf(services.context), c.after)
                << before << " " << direction.from.X << "," << direction.from.Y;
            EXPECT_EQ(services.selection.changes, told + 1);
            EXPECT_EQ(state.DragState, TDragState::Idle);
            EXPECT_FALSE(input.BandVisible());
        }
    }
}

TEST_F(BandTest, BandFollowsThePointerAndItsFrameIsRepainted) {
    mouse.Click(At(3, 2));
    const TPoint from = At(0, 0);
    input.Press(TMouseButton::Left, TShiftFlag::Alt | TShiftFlag::Left, from);
    EXPECT_EQ(state.DragState, TDragState::RubberBand);
    EXPECT_TRUE(input.BandVisible());
    EXPECT_EQ(state.BandForm, &project);
    // The selection marks follow the band while it is dragged; a press meanwhile is ignored.
    input.Move(TShiftFlag::Alt | TShiftFlag::Left, At(1, 0));
    EXPECT_EQ(SelectionOf(services.context), "a@0,0 b@1,0");
    input.Press(TMouseButton::Right, TShiftFlag::Alt | TShiftFlag::Right, At(3, 2));
    input.Move(TShiftFlag::Alt | TShiftFlag::Left, from);
    EXPECT_EQ(SelectionOf(services.context), "a@0,0");
    EXPECT_TRUE(matrix.KeyAt(0, 0)->Selected());
    EXPECT_FALSE(matrix.KeyAt(1, 0)->Selected());
    EXPECT_EQ(input.BandRect(), (TRect{from.X, from.Y, from.X + 1, from.Y + 1}));
    view.invalidated.clear();
    input.Release(TMouseButton::Left, TShiftFlag::Alt, from);
    EXPECT_EQ(view.invalidated.back(), (TRect{from.X, from.Y, from.X + 1, from.Y + 1}));
}

TEST_F(BandTest, ReleasingAltFirstCallsTheBandOffAndRestoresTheSelection) {
    mouse.Click(At(3, 2));
    input.Press(TMouseButton::Left, TShiftFlag::Alt | TShiftFlag::Left, At(0, 0));
    input.Move(TShiftFlag::Alt | TShiftFlag::Left, At(1, 1));
    EXPECT_EQ(SelectionOf(services.context), "a@0,0 c@0,1 b@1,0 d@1,1");
    input.KeyUp(kVkAlt, TShiftFlag::Left);
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_EQ(SelectionOf(services.context), "z@3,2");
    EXPECT_FALSE(matrix.KeyAt(0, 0)->Selected());
    // The release that follows is no click on the key pressed before the band.
    project.log.clear();
    input.Release(TMouseButton::Left, {}, At(3, 2));
    EXPECT_EQ(project.log, (std::vector<std::string>{"Up 3,2"}));

    // A move without Alt calls it off too.
    input.Press(TMouseButton::Left, TShiftFlag::Alt | TShiftFlag::Left, At(0, 0));
    input.Move(TShiftFlag::Alt | TShiftFlag::Left, At(1, 1));
    input.Move(TShiftFlag::Left, At(1, 1));
    EXPECT_EQ(state.DragState, TDragState::Idle);
    EXPECT_EQ(SelectionOf(services.context), "z@3,2");
}

TEST_F(BandTest, MiddleButtonRunsTheSameBandWithoutAlt) {
    mouse.Click(At(3, 2));
    input.Press(TMouseButton::Middle, TShiftFlag::Middle, At(0, 0));
    input.Move(TShiftFlag::Middle | TShiftFlag::Shift, At(1, 0));
    // Releasing Alt means nothing to this band.
    input.KeyUp(kVkAlt, TShiftFlag::Middle | TShiftFlag::Shift);
    EXPECT_EQ(state.DragState, TDragState::RubberBand);
    input.Release(TMouseButton::Middle, TShiftFlag::Shift, At(1, 0));
    EXPECT_EQ(SelectionOf(services.context), "z@3,2 a@0,0 b@1,0");
    EXPECT_EQ(state.DragState, TDragState::Idle);

    // Escape calls it off.
    input.Press(TMouseButton::Middle, TShiftFlag::Middle, At(0, 0));
    input.Move(TShiftFlag::Middle, At(1, 1));
    input.KeyDown(kVkEscape, TShiftFlag::Middle);
    EXPECT_EQ(state.DragState, TDragState::Idle);
    // The same keys (the ones the band had kept first).
    EXPECT_EQ(SelectionOf(services.context), "a@0,0 b@1,0 z@3,2");
}

TEST_F(BandTest, BandAsTheFirstStepInAWindowJustActivatedSelects) {
    ProjectWindow other(services, 2, 2);
    other.matrix.PlaceKey(0, 0, "p");
    other.matrix.PlaceKey(1, 1, "q");
    mouse.Click(At(0, 0));

    // The other window is activated by its title bar: no press reached its picture.
    services.active.active = &other.project;
    other.input.Press(TMouseButton::Left, TShiftFlag::Alt | TShiftFlag::Left, other.At(0, 0));
    other.input.Move(TShiftFlag::Alt | TShiftFlag::Left, other.At(1, 1));
    other.input.Release(TMouseButton::Left, TShiftFlag::Alt, other.At(1, 1));
    EXPECT_EQ(SelectionOf(services.context), "p@0,0 q@1,1");
    EXPECT_FALSE(matrix.KeyAt(0, 0)->Selected());
}

TEST_F(BandTest, HiddenCellsOfAMergedKeyStayOutOfTheBand) {
    matrix.PlaceKey(2, 0, "pair", goBottom);  // covers (2, 1)
    AltBand(At(2, 1), At(3, 2));
    EXPECT_EQ(SelectionOf(services.context), "pair@2,0 z@3,2");
}

}  // namespace
}  // namespace zt::testing
