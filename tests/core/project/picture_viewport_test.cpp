/*
 * These tests drive a TPictureViewport with synthetic Qt mouse, wheel, key and leave events and
 * check what reaches the project's picture: selection, key moves, hover marks, band selection,
 * drags across projects, scrolling and painting. The fixture builds a project with one master and
 * a 4 x 3 matrix at scale 1, sizes the viewport so its visible area is 300 x 200 beside the scroll
 * bars, and scrolls it to (50, 30). At turns a key's content centre into viewport pixels by
 * subtracting the scroll position. The Send helpers deliver mouse events to the scroll area's
 * inner viewport widget, which is where Qt routes its mouse input, and the tests then read the
 * shared context's selection, its mouse state or the matrix's keys.
 */
#include "core/project/picture_viewport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <memory>

#include "core/qt_key_codes.h"
#include "core/qt_picture_services.h"
#include "picture/picture_fixture.h"

namespace zt::testing {
namespace {

// A project shown in a viewport of its own, 300 x 200 pixels, scrolled by (50, 30).
class PictureViewportTest : public ::testing::Test {
  protected:
    PictureViewportTest() {
        project.AddMaster();
        matrix = &project.AddMatrix(4, 3);
        project.Relayout();
        project.SetScale(1.0);  // draws every module
        viewport = std::make_unique<TPictureViewport>(project, &qt);
        // The scroll bars' size hints are added so that the area left for the picture is 300 x 200
        // while both bars are shown.
        viewport->resize(300 + viewport->verticalScrollBar()->sizeHint().width(),
                         200 + viewport->horizontalScrollBar()->sizeHint().height());
        viewport->show();
        services.active.active = &project;
        // Scrolling comes last, so At subtracts (50, 30): a key centred at content (100, 80) is
        // pressed at viewport (50, 50).
        viewport->ScrollTo({50, 30});
    }

    // Viewport pixels of a key's centre.
    QPoint At(int column, int row, TPictureViewport& shown) const {
        // The controller at index 1 of the shown project is taken to be the matrix; the
        // static_cast does not check this, so a project built in another order would break every
        // At.
        const TPoint centre =
            CentreOf(*static_cast<TestMatrixController&>(*shown.Project().Controllers().GetItem(1))
                          .KeyAt(column, row));
        const TPoint scroll = shown.ScrollPosition();
        return {centre.X - scroll.X, centre.Y - scroll.Y};
    }
    QPoint At(int column, int row) const { return At(column, row, *viewport); }

    static void Send(TPictureViewport& target, QEvent::Type type, QPoint point,
                     Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* area = target.viewport();
        // A real global position is given so that the viewport can map a point to another widget,
        // as the drag across projects needs.
        QMouseEvent event(type, QPointF(point), QPointF(area->mapToGlobal(point)), button, buttons,
                          modifiers);
        QApplication::sendEvent(area, &event);
    }
    void Send(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(*viewport, type, point, button, buttons, modifiers);
    }
    void Move(QPoint point, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A move never changes a button, so Qt::NoButton is its event button and only the
        // held-buttons mask is passed on; a mask without the left button during a drag is what
        // DragWhoseReleaseWasNeverSeenGoesBack relies on.
        Send(QEvent::MouseMove, point, Qt::NoButton, buttons, modifiers);
    }
    void Press(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, modifiers);
    }
    void Release(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // After a release no button is held any more, so the mask is empty while the event button
        // is still the left one.
        Send(QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, modifiers);
    }

    PictureServices services;
    QtPictureServices qt;
    // Members are built in declaration order: services and qt exist before the project and the
    // viewport that use them, and the viewport is made in the constructor body after all of them.
    TestProject project{services.context};
    TestMatrixController* matrix = nullptr;
    std::unique_ptr<TPictureViewport> viewport;
};

TEST_F(PictureViewportTest, PressesReachThePictureInContentPixelsWithoutAMoveFirst) {
    matrix->PlaceKey(0, 0, "a");
    matrix->PlaceKey(2, 1, "b");
    // The hit test must happen on the press itself, because no move has told the viewport what
    // lies under the pointer.
    Press(At(0, 0));  // no move came before it
    Release(At(0, 0));
    EXPECT_EQ(SelectionOf(services.context), "a@0,0");
    Press(At(0, 0));
    Move(At(1, 2), Qt::LeftButton);
    Release(At(1, 2));
    // Key a was dragged from (0, 0) to (1, 2); b stayed where it was placed.
    EXPECT_EQ(KeysOf(*matrix), "b@2,1 a@1,2");
    // Ctrl adds b to the selection and leaves a, which the drag kept selected, in it.
    Press(At(2, 1), Qt::ControlModifier);
    Release(At(2, 1), Qt::ControlModifier);
    EXPECT_EQ(SelectionOf(services.context), "a@1,2 b@2,1");
}

TEST_F(PictureViewportTest, KeysDroppedCanBeGrabbedAgainWithoutMovingFirst) {
    matrix->PlaceKey(0, 0, "a");
    Move(At(0, 0));
    Press(At(0, 0));
    Move(At(1, 1), Qt::LeftButton);
    Release(At(1, 1));
    ASSERT_EQ(KeysOf(*matrix), "a@1,1");
    // The press lands on the spot where the drag ended, so no stale hover state may remain from
    // before the drop.
    Press(At(1, 1));  // right where the key was dropped
    Move(At(2, 1), Qt::LeftButton);
    Release(At(2, 1));
    EXPECT_EQ(KeysOf(*matrix), "a@2,1");
}

TEST_F(PictureViewportTest, HoverMarkGoesWhenThePointerLeavesThePicture) {
    matrix->PlaceKey(1, 1, "a");
    Move(At(1, 1));
    EXPECT_TRUE(matrix->KeyAt(1, 1)->Hot());
    // Leave goes to the inner viewport widget, the one that tracks hovering; it must clear both
    // the key's hot mark and the context's HotPrimitive.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport->viewport(), &leave);
    EXPECT_FALSE(matrix->KeyAt(1, 1)->Hot());
    EXPECT_EQ(services.context.Mouse().HotPrimitive, nullptr);
}

TEST_F(PictureViewportTest, DoubleClickOnAnEmptyPlaceSelectsTheKeyItMakes) {
    const QPoint empty = At(3, 2);
    Move(empty);
    Press(empty);
    Release(empty);
    // Qt's own order for a double click is press, release, double click, release; the double click
    // on an empty place logs an edit there and selects the new, unlabelled key.
    Send(QEvent::MouseButtonDblClick, empty, Qt::LeftButton, Qt::LeftButton);
    Release(empty);
    EXPECT_EQ(project.log.back(), "Edit 3,2");
    EXPECT_EQ(SelectionOf(services.context), "@3,2");
}

TEST_F(PictureViewportTest, AltBandIsDrawnAndEndsWhenAltIsReleased) {
    matrix->PlaceKey(0, 0, "a");
    matrix->PlaceKey(1, 0, "b");
    // The band starts 20 pixels up and left of key a, on empty space, so the Alt press starts a
    // band instead of grabbing a key.
    const QPoint from = At(0, 0) - QPoint(20, 20);
    const QPoint to = At(1, 0);
    Press(from, Qt::AltModifier);
    Move(to, Qt::LeftButton, Qt::AltModifier);
    EXPECT_EQ(SelectionOf(services.context), "a@0,0 b@1,0");
    const QImage shown = viewport->viewport()->grab().toImage();
    // Black at the start corner and on the right edge, 5 pixels below the top, shows that the
    // band's outline is painted.
    EXPECT_EQ(shown.pixelColor(from), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(to.x(), from.y() + 5), QColor(Qt::black));

    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    // The key release goes to the scroll area itself rather than to its inner viewport widget;
    // letting go of Alt ends the band, drops its selection and leaves the mouse state Idle.
    QApplication::sendEvent(viewport.get(), &altUp);
    EXPECT_EQ(services.context.Mouse().DragState, TDragState::Idle);
    EXPECT_EQ(SelectionOf(services.context), "");
    // The button is released afterwards so that no press is left pending.
    Release(to);
}

TEST_F(PictureViewportTest, MiddleButtonDragRunsTheBand) {
    matrix->PlaceKey(0, 0, "a");
    // The middle button runs a band without Alt; it starts 20 pixels off the key, so releasing
    // over the key selects it.
    Send(QEvent::MouseButtonPress, At(0, 0) - QPoint(20, 20), Qt::MiddleButton, Qt::MiddleButton);
    Move(At(0, 0), Qt::MiddleButton);
    Send(QEvent::MouseButtonRelease, At(0, 0), Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(SelectionOf(services.context), "a@0,0");
    EXPECT_EQ(services.context.Mouse().DragState, TDragState::Idle);
}

TEST_F(PictureViewportTest, DragWhoseReleaseWasNeverSeenGoesBack) {
    matrix->PlaceKey(0, 0, "a");
    Move(At(0, 0));
    Press(At(0, 0));
    Move(At(2, 2), Qt::LeftButton);
    ASSERT_EQ(KeysOf(*matrix), "a@2,2");
    Move(At(2, 2));  // the button is up, though no release came
    // The key returns to its place from before the drag and the drag state ends.
    EXPECT_EQ(KeysOf(*matrix), "a@0,0");
    EXPECT_EQ(services.context.Mouse().DragState, TDragState::Idle);
}

TEST_F(PictureViewportTest, DragOverAnotherProjectsPictureGoesOnThere) {
    TestProject other(services.context);
    other.AddMaster();
    TestMatrixController& otherMatrix = other.AddMatrix(3, 2);
    other.Relayout();
    other.SetScale(1.0);
    TPictureViewport otherViewport(other, &qt);
    otherViewport.resize(viewport->size());
    // Placing the first viewport at x 0 and the other at x 400 keeps them apart, so a point in the
    // other lies outside this viewport's area.
    viewport->move(0, 0);
    otherViewport.move(400, 0);
    otherViewport.show();
    matrix->PlaceKey(0, 0, "a");

    Move(At(0, 0));
    Press(At(0, 0));
    Move(At(1, 0), Qt::LeftButton);
    ASSERT_EQ(KeysOf(*matrix), "a@1,0");
    // Into the other picture: the moves arrive here, in this picture's pixels.
    const QPoint intoOther = viewport->viewport()->mapFromGlobal(
        otherViewport.viewport()->mapToGlobal(At(1, 1, otherViewport)));
    Move(intoOther, Qt::LeftButton);
    // Entering the other picture makes its project the active one and moves the dragged key into
    // its matrix, out of this one.
    EXPECT_EQ(qt.activeProject.ActiveProject(), &other);
    EXPECT_EQ(KeysOf(*matrix), "");
    EXPECT_EQ(KeysOf(otherMatrix), "a@1,1");
    Release(intoOther);
    EXPECT_EQ(KeysOf(otherMatrix), "a@1,1");
    EXPECT_EQ(services.context.Mouse().DragState, TDragState::Idle);
}

TEST_F(PictureViewportTest, WheelScrollsDownATallPictureAndAlongAWideOne) {
    viewport->ScrollTo({0, 0});
    // An angle delta of (0, -120) is one downward notch.
    QWheelEvent notch(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport->viewport(), &notch);
    // Starting from (0, 0), one notch scrolls the tall picture 21 pixels down.
    EXPECT_EQ(viewport->ScrollPosition(), (TPoint{0, 21}));
    // A touchpad's small steps add up to a notch.
    for (int i = 0; i < 4; ++i) {
        QWheelEvent part(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -30), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport->viewport(), &part);
    }
    // The four -30 steps add up to -120, so together they scroll exactly one more notch.
    EXPECT_EQ(viewport->ScrollPosition(), (TPoint{0, 42}));

    viewport->resize(300, 700);  // the whole height fits: the wheel scrolls along
    viewport->ScrollTo({0, 0});
    QApplication::sendEvent(viewport->viewport(), &notch);
    // Once the height fits, the same notch scrolls 34 pixels along instead.
    EXPECT_EQ(viewport->ScrollPosition(), (TPoint{34, 0}));
}

TEST_F(PictureViewportTest, PaintingCopiesTheModulesAndFillsTheRest) {
    viewport->ScrollTo({0, 0});
    viewport->resize(600, 700);
    const QImage shown = viewport->viewport()->grab().toImage();
    const QImage& body = matrix->Body().Bitmap()->Image();
    // At scroll (0, 0) the matrix body is expected at content x 85, so viewport pixel (87, 100)
    // must equal body pixel (2, 100).
    EXPECT_EQ(shown.pixelColor(85 + 2, 100), body.pixelColor(2, 100));
    // Ten pixels past the body's right edge at 85 + 284 lies empty space, painted in the palette's
    // Dark colour.
    EXPECT_EQ(shown.pixel(85 + 284 + 10, 100), viewport->palette().color(QPalette::Dark).rgb());
}

TEST(QtKeyCodesTest, KeysAreNamedByScanCodeOrElseByQtKey) {
    QKeyEvent byScanCode(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 30 + 8, 0, 0);
    // Qt::Key_unknown carries no key of its own, so the name must come from the native scan code;
    // Escape and Alt come from their Qt keys, and F20 has neither and gives 0.
    EXPECT_EQ(VirtualKeyOf(byScanCode), 0x41);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(VirtualKeyOf(escape), 0x1B);
    QKeyEvent alt(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(VirtualKeyOf(alt), 0x12);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_F20, Qt::NoModifier);
    EXPECT_EQ(VirtualKeyOf(other), 0);
}

}  // namespace
}  // namespace zt::testing
