// The pop-up menu of key cells.

#include <gtest/gtest.h>

#include "key_fixture.h"
#include "model/clipTemplate.h"

namespace zt::testing {
namespace {

using enum TKeyMenuItem;

class KeyPopupTest : public KeyMatrixTest {
  protected:
    TKeyPrimitivePopup& popup() { return services.context.KeyPopup(); }
    // Asks the popup what it would offer for the key in the cell, without going through any mouse
    // input.
    TKeyMenuState StateAt(int column, int row) { return popup().StateFor(KeyAt(column, row)); }
    // A right click on the key's own cell with the menu answering the item.
    void Choose(int column, int row, TKeyMenuItem item) {
        // The scripted menu returns this item the next time the popup shows. The press and release
        // happen at a quarter of the key's width and height, and the pointer moves there first.
        menu.answer = item;
        const TPoint point = At(column, row, 0.25, 0.25);
        services.clock.Advance(50);
        inputHolder->Move({}, point);
        inputHolder->Press(TMouseButton::Right, TShiftState(TShiftFlag::Right), point);
        inputHolder->Release(TMouseButton::Right, {}, point);
    }
};

// Clipboard content that is not a key list, used to check that Paste looks at the clipboard's
// type.
class ForeignClip final : public TAbstractClipboardData {};

// B at (2, 3) is a right pair covering (3, 3). A at (1, 1) is the key directly above (1, 2), which
// is why a top pair from (1, 2) is refused.
TEST_F(KeyPopupTest, OffersWhatFitsTheKeyUnderThePointer) {
    PlaceKey(1, 1, "A");
    PlaceKey(2, 3, "B", goRight);
    struct Case {
        const char* name;
        int column;
        int row;
        TKeyMenuItem item;
        bool enabled;
    };
    const Case cases[] = {
        {"single key: no Single", 1, 1, MakeSingle, false},
        {"single key: quads", 1, 1, MakeQuad, true},
        {"single key: every quad", 1, 1, QuadBottomRight, true},
        {"empty position: Single", 0, 5, MakeSingle, true},
        {"column 0: no left pair", 0, 5, HorizontalLeft, false},
        {"column 0: right pair", 0, 5, HorizontalRight, true},
        {"right pair: no Horizontal", 2, 3, MakeHorizontal, false},
        {"right pair: Single", 2, 3, MakeSingle, true},
        {"right pair: grows into a quad upward", 2, 3, QuadTopRight, true},
        {"last column: no right pair", 3, 1, HorizontalRight, false},
        {"next to a key: no pair over it", 1, 2, VerticalTop, false},
        {"nothing selected: no Copy", 1, 1, Copy, false},
        {"empty clipboard: no Paste", 0, 5, Paste, false},
        {"always: Select All", 0, 0, SelectAll, true},
        {"always: key properties", 0, 0, KeyProperties, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StateAt(c.column, c.row).IsEnabled(c.item), c.enabled);
    }
}

// A bottom pair at (1, 1) also covers (1, 2). Pasting it at (1, 0) would land its second cell on
// A, so Paste is disabled there.
TEST_F(KeyPopupTest, CopyAndPasteGoThroughTheProgramsClipboard) {
    PlaceKey(1, 1, "A", goBottom);
    mouse().Click(At(1, 1));
    Choose(1, 1, Copy);
    ASSERT_NE(services.clipboard.As<TClipKeyContainerList>(), nullptr);
    EXPECT_FALSE(project.Modified());
    EXPECT_FALSE(StateAt(1, 0).IsEnabled(Paste));  // the pair would cover the key below
    EXPECT_TRUE(StateAt(3, 5).IsEnabled(Paste));

    Choose(3, 5, Paste);
    // Keys writes goBottom as "/4". The pasted copy becomes the only selected key.
    EXPECT_EQ(Keys(), "A@1,1/4 A@3,5/4");
    EXPECT_EQ(Selection(), "A@3,5");
    EXPECT_TRUE(project.Modified());

    // No room below the last row.
    EXPECT_FALSE(StateAt(0, 7).IsEnabled(Paste));
    Choose(0, 7, Paste);
    EXPECT_EQ(Keys(), "A@1,1/4 A@3,5/4");
}

TEST_F(KeyPopupTest, CutAndDeleteClearTheSelectedKeys) {
    PlaceKey(0, 0, "A");
    PlaceKey(1, 0, "B", goBottom);
    PlaceKey(3, 0, "C");
    mouse().Click(At(0, 0));
    mouse().Click(At(1, 0), TShiftFlag::Ctrl);
    // The Ctrl-click added B, so Cut removes both A and B and puts two keys on the clipboard.
    Choose(1, 0, Cut);
    EXPECT_EQ(Keys(), "C@3,0");
    EXPECT_EQ(services.clipboard.As<TClipKeyContainerList>()->Keys.Count(), 2u);
    EXPECT_TRUE(project.Modified());

    Choose(1, 4, Paste);
    // The pasted keys keep their offset from each other: A lands one column left of B at (1, 4).
    EXPECT_EQ(Keys(), "C@3,0 A@0,4 B@1,4/4");

    project.SetModifiedFlag(false);
    // Both pasted keys are still selected, so Delete clears both and leaves the selection empty.
    Choose(1, 4, Delete);
    EXPECT_EQ(Keys(), "C@3,0");
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(Selection(), "");
}

TEST_F(KeyPopupTest, PasteNeedsCopiedKeysOnTheClipboard) {
    services.clipboard.Replace(std::make_unique<ForeignClip>());
    EXPECT_FALSE(StateAt(0, 0).IsEnabled(Paste));
    // Execute is called directly, without the menu. The foreign clipboard content still places
    // nothing and leaves the project unmodified.
    popup().Execute(KeyAt(0, 0), Paste);
    EXPECT_EQ(Keys(), "");
    EXPECT_FALSE(project.Modified());
}

// A top-left quad made at (1, 1) takes shape 5 and marks (0, 0) as used. MakeSingle frees that
// cell and shows its primitive again.
TEST_F(KeyPopupTest, MakeShapesAKeyAtAnEmptyPosition) {
    Choose(1, 1, QuadTopLeft);
    EXPECT_EQ(Keys(), "@1,1/5");
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(data.KeyAt(1, 1)->Shape, goTopLeft);
    EXPECT_TRUE(data.KeyAt(0, 0)->Used);

    Choose(1, 1, MakeSingle);
    EXPECT_EQ(Keys(), "@1,1");
    EXPECT_FALSE(data.KeyAt(0, 0)->Used);
    EXPECT_TRUE(KeyAt(0, 0).Visible());
}

// A's right pair hides (1, 0), so Select All takes only A and B.
TEST_F(KeyPopupTest, SelectAllTakesTheVisibleKeysOnly) {
    PlaceKey(0, 0, "A", goRight);
    PlaceKey(2, 2, "B");
    Choose(3, 7, SelectAll);
    EXPECT_EQ(Selection(), "A@0,0 B@2,2");
    EXPECT_GT(services.selection.changes, 0);
}

// The empty cell (2, 2) becomes a used key, is selected, and marks the project modified.
TEST_F(KeyPopupTest, KeyPropertiesMakesAKeyAndOpensTheEditorOnIt) {
    Choose(2, 2, KeyProperties);
    EXPECT_TRUE(KeyAt(2, 2).Used());
    EXPECT_EQ(Selection(), "@2,2");
    EXPECT_TRUE(project.Modified());
}

// Any glyph in the selection disables Copy, Cut and Delete, even though a key is also selected.
TEST_F(KeyPopupTest, ASelectedReaderGlyphDisablesCopy) {
    PlaceKey(0, 0, "A");
    TestMasterController& master = project.AddMaster();
    TestGlyph& glyph =
        project.AddController<TestGlyphController>().PlaceGlyph(*master.Primitive(), 17, 45);
    services.context.Selection().Add(glyph);
    services.context.Selection().Add(KeyAt(0, 0));
    const TKeyMenuState state = StateAt(0, 0);
    EXPECT_FALSE(state.IsEnabled(Copy));
    EXPECT_FALSE(state.IsEnabled(Cut));
    EXPECT_FALSE(state.IsEnabled(Delete));
}

}  // namespace
}  // namespace zt::testing
