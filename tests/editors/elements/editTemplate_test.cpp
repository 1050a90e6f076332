/*
 * Drives a DemoEdit that builds macro boxes inside a shown window, using Qt Test keys, mouse
 * actions, context menu events and scroll bar actions. The tests check the text (with '|' for each
 * paragraph break), the caret, the signed selection, change counts, menu requests and focus. The
 * fixture places a line edit after the edit so that Tab has somewhere to go. CentreOf turns
 * element rectangles from document coordinates into viewport coordinates by subtracting the scroll
 * bar values. The last two tests check pixels: one from a grab of the viewport, the other from
 * PaintTo drawing into a QImage with no window.
 */
#include "editors/elements/editTemplate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "demo_edit.h"

namespace zt {
namespace {

using edit_test::DemoEdit;

// A window holding a macro edit and a line edit after it in the focus chain.
class EditWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // Giving the layout the window as its parent installs it there, so the edit and the line
        // edit become children of the window and are destroyed with it.
        auto* layout = new QVBoxLayout(&window);
        edit = new DemoEdit(DemoEdit::Typing::MacroBoxes);
        next = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(next);
        window.resize(400, 200);
        window.show();
        // Waiting until the window is exposed means the geometry and scroll bars are real before
        // any input arrives.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QApplication::processEvents();
    }

    // The centre of an element in the edit's view.
    QPoint CentreOf(int index) const {
        // The rect is in document coordinates, e.g. {10, 20, 20, 40} with no scrolling gives the
        // point (15, 30).
        const EditRect rect = edit->GetElementRect(index);
        const QPoint scroll(edit->horizontalScrollBar()->value(),
                            edit->verticalScrollBar()->value());
        return QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2) - scroll;
    }

    QWidget window;
    DemoEdit* edit = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(EditWindow, TypesSelectsWithShiftCutsAndPastesThroughTheKeyboard) {
    QTest::keyClicks(edit, "abcd");
    EXPECT_EQ(edit->Text(), "abcd|");
    // Each typed key counts as one change.
    EXPECT_EQ(edit->changes, 4);

    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(edit->CaretPos(), 2);
    EXPECT_EQ(edit->GetSelLength(), 2);

    // Ctrl+X cuts the selected c and d. Ctrl+Home and Ctrl+V then insert them at index 0, leaving
    // the caret after the pasted pair at 2.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "ab|");
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "cdab|");
    EXPECT_EQ(edit->CaretPos(), 2);

    // Return splits the paragraph at the caret, and Backspace at the start of the new paragraph
    // joins it back.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->Text(), "cd|ab|");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "cdab|");
}

TEST_F(EditWindow, MouseClickPlacesTheCaretAndADragSelects) {
    QTest::keyClicks(edit, "abcdef");
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, CentreOf(2));
    EXPECT_EQ(edit->CaretPos(), 2);
    EXPECT_EQ(edit->GetSelLength(), 0);

    // Dragging from a's centre to e's leaves the anchor at 0 and the caret at 4, selecting a to d.
    QTest::mousePress(edit->viewport(), Qt::LeftButton, {}, CentreOf(0));
    QTest::mouseMove(edit->viewport(), CentreOf(2));
    QTest::mouseMove(edit->viewport(), CentreOf(4));
    QTest::mouseRelease(edit->viewport(), Qt::LeftButton, {}, CentreOf(4));
    EXPECT_EQ(edit->CaretPos(), 4);
    EXPECT_EQ(edit->GetSelLength(), -4);  // a to d, from the anchor at a

    // The copied a to d is deleted with Delete, then pasted back at the end.
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->Text(), "ef|");
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->Text(), "efabcd|");

    // A right click reaches the descendant on release, where its menu opens.
    QTest::mouseClick(edit->viewport(), Qt::RightButton, {}, CentreOf(1));
    ASSERT_EQ(edit->menuRequests.size(), 1u);
    // The request carries the release point in viewport coordinates.
    EXPECT_EQ(edit->menuRequests[0], CentreOf(1));
}

TEST_F(EditWindow, KeysNobodyTakesGoOnAndTabLeavesTheEdit) {
    // Sent directly so that isAccepted can be read afterwards, which QTest::keyClick does not
    // expose.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QApplication::sendEvent(edit, &escape);
    EXPECT_FALSE(escape.isAccepted());  // a dialog still closes on Escape

    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(edit, &typed);
    EXPECT_TRUE(typed.isAccepted());

    // Tab moves focus to the line edit without inserting anything, so the text stays "a|".
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(edit->Text(), "a|");
}

TEST_F(EditWindow, MenuKeyAsksForTheMenuAtTheCaret) {
    QTest::keyClicks(edit, "ab");
    // The event's own position is (0, 0), but the request lands at the caret's left edge, so the
    // menu follows the caret rather than the event.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              edit->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(edit, &menuKey);
    ASSERT_EQ(edit->menuRequests.size(), 1u);
    const EditRect caret = edit->GetElementRect(edit->CaretPos());
    EXPECT_EQ(edit->menuRequests[0].x(), caret.Left);
}

TEST_F(EditWindow, ScrollBarsFollowTheContentAndTheCaret) {
    // The edit is kept at 60 pixels high so that 60 letters overflow it and turn the vertical bar
    // on.
    edit->SetScrollBars(2);
    edit->setFixedSize(200, 60);
    QApplication::processEvents();
    QScrollBar& bar = *edit->verticalScrollBar();
    EXPECT_FALSE(bar.isEnabled());

    QTest::keyClicks(edit, QString(60, QLatin1Char('m')));
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_EQ(bar.value(), bar.maximum());  // the caret at the end is in view
    const QRect caret = edit->viewport()->rect();
    EXPECT_TRUE(caret.contains(CentreOf(edit->CaretPos())));

    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar.value(), 0);

    // Once everything fits, the bar is disabled and its value drops back to 0.
    edit->setFixedSize(2000, 300);  // everything fits now
    QApplication::processEvents();
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(EditWindow, ScrollBarArrowsMoveAPixelAndClicksBesideTheSliderAHundredthOfTheContent) {
    edit->SetScrollBars(2);
    edit->setFixedSize(200, 60);
    QTest::keyClicks(edit, QString(300, QLatin1Char('m')));
    QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
    QScrollBar& bar = *edit->verticalScrollBar();
    ASSERT_TRUE(bar.isEnabled());
    // A page step moves one hundredth of the content height plus one, e.g. 13 for an extent of
    // 1250, while the arrows move one pixel.
    const int page = edit->ExtentHeight() / 100 + 1;
    struct Step {
        QAbstractSlider::SliderAction action;
        int moved;
    };
    for (const Step& step : {Step{QAbstractSlider::SliderSingleStepAdd, 1},
                             Step{QAbstractSlider::SliderPageStepAdd, page},
                             Step{QAbstractSlider::SliderPageStepAdd, page},
                             Step{QAbstractSlider::SliderSingleStepSub, -1},
                             Step{QAbstractSlider::SliderPageStepSub, -page}}) {
        const int before = bar.value();
        bar.triggerAction(step.action);
        EXPECT_EQ(bar.value() - before, step.moved) << step.action;
    }
    // The slider keeps the view's size, and a page never passes the end.
    EXPECT_EQ(bar.pageStep(), edit->viewport()->height());
    // Starting one pixel before the end, a page action stops at the maximum.
    bar.setValue(bar.maximum() - 1);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar.value(), bar.maximum());
}

TEST_F(EditWindow, SelectionStandsOnTheHighlightAndThePageOutsideInItsColour) {
    QTest::keyClicks(edit, "abc");
    // Caret 1 with length 1 puts the anchor at 2, so only b is selected.
    edit->SetCaretPos(1);
    edit->SetSelLength(1);  // b
    // A 300 by 40 page inside the larger viewport leaves x 310 and y 45 outside the page, where
    // the second colour shows.
    edit->SetPageWidth(300);
    edit->SetPageHeight(40);
    edit->SetSecondColor(Qt::darkGray);
    const QImage shown = edit->viewport()->grab().toImage();

    // The rounded boxes leave the top right corners of their line boxes to the highlight (or
    // the background); the caret stands on the left edge.
    const EditRect b = edit->GetElementRect(1);
    const EditRect c = edit->GetElementRect(2);
    const QColor highlight = edit->palette().color(QPalette::Highlight);
    // b's corner is selected and shows the highlight, while the unselected c shows white.
    EXPECT_EQ(shown.pixelColor(b.Right - 1, b.Top), highlight);
    EXPECT_EQ(shown.pixelColor(c.Right - 1, c.Top), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(310, 5), QColor(Qt::darkGray));  // right of the page
    EXPECT_EQ(shown.pixelColor(5, 45), QColor(Qt::darkGray));   // below it
}

TEST(EditPaintTo, PaintsEveryElementAtTheRectangleWithoutSelectionOrCaret) {
    DemoEdit edit(DemoEdit::Typing::MacroBoxes);
    edit.SetPageWidth(1000);
    edit.InsertElement(edit.Factory()({ElementKind::Character, 'a'}));
    edit.InsertElement(edit.Factory()({ElementKind::Character, 'b'}));
    edit.SetCaretPos(0);
    edit.SetSelLength(2);

    // Painted offscreen, with no window shown, to check PaintTo on its own.
    QImage page(200, 60, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Both elements are selected, yet PaintTo draws neither the selection nor the caret, and it
    // offsets everything by the rectangle's left and top (50, 20).
    edit.PaintTo(painter, EditRect{50, 20, 150, 50}, 1.0);
    painter.end();

    const EditRect a = edit.GetElementRect(0);
    // The box's black frame (one pixel in from its left edge), shifted by the rectangle.
    EXPECT_EQ(page.pixelColor(50 + a.Left + 1, 20 + (a.Top + a.Bottom) / 2), QColor(Qt::black));
    // Nothing above the rectangle and no highlight anywhere.
    const QColor highlight = edit.palette().color(QPalette::Highlight);
    // Every pixel is scanned: no highlight anywhere, and the rows above y 20 are untouched white.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            ASSERT_NE(page.pixelColor(x, y), highlight) << x << "," << y;
            if (y < 20) {
                ASSERT_EQ(page.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace zt
