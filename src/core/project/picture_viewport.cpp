/*
 * Connects Qt's scroll-area events to the project's picture. On construction it registers itself
 * as the project's view and sizes its scroll ranges; on destruction it unregisters. It turns
 * viewport pixels into content pixels by adding the scroll bar values, and it passes presses,
 * moves, releases and keys to the TPictureInput it owns. While a drag runs over another project's
 * picture, dragTarget_ names that viewport, and the moves, the release and the keys go to that
 * viewport's input in its own content coordinates. A press, a focus change or a drag arriving
 * activates a picture: its viewport gets the pointer shapes and its project becomes the editors'
 * active form.
 */
#include "picture_viewport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "core/qt_key_codes.h"
#include "core/qt_mouse_input.h"
#include "core/qt_picture_services.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/picturePainter.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

// Scroll steps of the picture, in pixels.
constexpr int kHorizontalStep = 34;
// The two steps also set the scroll bars' arrow steps, and they are the distance one wheel notch
// scrolls in wheelEvent.
constexpr int kVerticalStep = 21;
// A wheel notch turns the angle by this much; touchpads send parts of it.
constexpr int kWheelNotch = 120;

// TRect keeps edges while QRect takes left, top, width and height, so the size comes from the
// rect's Width() and Height().
QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Walks up from the innermost widget under the screen point, because the pointer usually stands
// over a child (the scroll area's viewport widget) rather than the TPictureViewport itself; null
// when no picture is under the point.
TPictureViewport* ViewportAt(QPoint globalPoint) {
    for (QWidget* widget = QApplication::widgetAt(globalPoint); widget != nullptr;
         widget = widget->parentWidget()) {
        if (auto* viewport = qobject_cast<TPictureViewport*>(widget)) {
            return viewport;
        }
    }
    return nullptr;
}

}  // namespace

TPictureViewport::TPictureViewport(TAbstractFormController& project, QtPictureServices* services,
                                   QWidget* parent)
    : QAbstractScrollArea(parent), project_(project), services_(services), input_(project) {
    // Takes focus both by tab and by click, so key presses reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Moves arrive with no button held, which hover needs.
    viewport()->setMouseTracking(true);
    // Every pixel is painted: the modules' bitmaps and the background around them.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(kHorizontalStep);
    verticalScrollBar()->setSingleStep(kVerticalStep);
    // The project learns its view first; ContentResized then sets the scroll ranges from the
    // content size the project reports now.
    project_.SetView(this);
    ContentResized({project_.ContentWidth(), project_.ContentHeight()});
}

TPictureViewport::~TPictureViewport() {
    // Clears the project's view only while it is still this viewport, so a viewport registered
    // later is not detached.
    if (project_.View() == this) {
        project_.SetView(nullptr);
    }
}

void TPictureViewport::Activated() {
    // Without services (tests) only the editor context below is updated.
    if (services_ != nullptr) {
        services_->cursors.SetTarget(viewport());
        services_->activeProject.PictureActivated(this);
    }
    // The key editors show the selection of the project the user works in: once another
    // window's picture takes over, what they show (and would write into) must be its keys,
    // not those of the window left behind.
    TEditorContext& context = project_.Context();
    if (context.ActiveProjectForm() != &project_) {
        context.SetActiveProjectForm(&project_);
        context.Services().selectionObserver.SelectionChanged();
    }
}

void TPictureViewport::InvalidateArea(const TRect& contentRect) {
    const TPoint scroll = ScrollPosition();
    // Content coordinates become viewport coordinates by subtracting the scroll: with the view
    // scrolled to (100, 50), a content rect at (120, 60) repaints at (20, 10).
    viewport()->update(ToQRect(contentRect.Offset(-scroll.X, -scroll.Y)));
}

void TPictureViewport::InvalidateAll() {
    viewport()->update();
}

void TPictureViewport::ContentResized(TSize size) {
    content_ = size;
    // A new content size changes how far the picture can scroll.
    UpdateScrollRanges();
}

TPoint TPictureViewport::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

TSize TPictureViewport::ClientSize() const {
    return {viewport()->width(), viewport()->height()};
}

void TPictureViewport::ScrollTo(TPoint position) {
    horizontalScrollBar()->setValue(position.X);
    verticalScrollBar()->setValue(position.Y);
}

void TPictureViewport::UpdateScrollRanges() {
    const QSize client = viewport()->size();
    // The range ends where the last content pixel meets the client's edge: content 800 wide in a
    // client 600 wide gives 0..200. A picture narrower than the window gets 0..0 and cannot
    // scroll. The page step is one client width or height.
    horizontalScrollBar()->setRange(0, std::max(0, content_.Width - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setRange(0, std::max(0, content_.Height - client.height()));
    verticalScrollBar()->setPageStep(client.height());
}

void TPictureViewport::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The base class lays out the viewport first, so the ranges below see the new client size.
    UpdateScrollRanges();
}

void TPictureViewport::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // Pixels are not moved on scroll: the whole viewport repaints, since paintEvent draws from the
    // current scroll bar values.
    viewport()->update();
}

void TPictureViewport::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const TPoint scroll = ScrollPosition();
    // The dirty rect goes over as left, top, right, bottom in viewport pixels, together with the
    // scroll and the palette's dark colour for the background around the modules.
    PaintPicture(painter, project_,
                 {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()},
                 scroll, palette().color(QPalette::Dark));
    // The band is kept in content coordinates and drawn over the picture, shifted into the
    // viewport.
    if (input_.BandVisible()) {
        PaintBandFrame(painter, input_.BandRect().Offset(-scroll.X, -scroll.Y));
    }
}

TPoint TPictureViewport::ContentPoint(QPoint viewportPoint) const {
    const TPoint scroll = ScrollPosition();
    // Example: viewport point (20, 10) with scroll (100, 50) is content point (120, 60).
    return {viewportPoint.x() + scroll.X, viewportPoint.y() + scroll.Y};
}

TPictureViewport& TPictureViewport::MouseTarget() {
    return dragTarget_ != nullptr ? *dragTarget_ : *this;
}

TPoint TPictureViewport::TargetPoint(TPictureViewport& target, QPointF globalPosition) const {
    // Maps through the target's own viewport, so the point fits that window's position and scroll,
    // not this one's.
    return target.ContentPoint(target.viewport()->mapFromGlobal(globalPosition.toPoint()));
}

void TPictureViewport::MoveBeforePress(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    // No synthetic move is sent when the pointer was already reported at this very point, so hover
    // does not run twice.
    if (moved_ && lastMove_ == point) {
        return;
    }
    // The buttons given exclude the one just pressed, because this move stands for the one before
    // the press.
    const TShiftState held = ShiftOf(event.modifiers(), event.buttons() & ~event.button());
    input_.Move(held, ContentPoint(point));
    lastMove_ = point;
    moved_ = true;
}

void TPictureViewport::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    // Buttons that ButtonOf does not map go to the base class unchanged.
    if (!ButtonOf(event->button(), button)) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    Activated();
    // A press always starts in this picture, so a target left over from an earlier drag is
    // dropped.
    dragTarget_ = nullptr;
    MoveBeforePress(*event);
    input_.Press(button, ShiftOf(*event), ContentPoint(event->position().toPoint()));
}

void TPictureViewport::mouseDoubleClickEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    dragTarget_ = nullptr;
    MoveBeforePress(*event);
    input_.DoubleClick(button, ShiftOf(*event), ContentPoint(event->position().toPoint()));
}

void TPictureViewport::mouseMoveEvent(QMouseEvent* event) {
    // Pointer shapes follow this viewport only while no other picture holds the drag; the target
    // set its own when it was activated.
    if (services_ != nullptr && dragTarget_ == nullptr) {
        services_->cursors.SetTarget(viewport());
    }
    lastMove_ = event->position().toPoint();
    moved_ = true;
    const TMouseState& mouse = project_.Context().Mouse();
    const TShiftState shift = ShiftOf(*event);
    // A release the picture never saw (the button went up while another window had the
    // mouse) ends the drag or band here rather than leaving it hanging.
    const bool dragLost =
        (mouse.DragState == TDragState::Pressed || mouse.DragState == TDragState::Dragging) &&
        !shift.Has(TShiftFlag::Left);
    // A band held with Alt needs the left button; any other band needs the middle one.
    const bool bandLost =
        MouseTarget().input_.BandVisible() &&
        !shift.Has(mouse.BandHold == TBandHold::Alt ? TShiftFlag::Left : TShiftFlag::Middle);
    if (dragLost || bandLost) {
        MouseTarget().input_.MouseLost();
        dragTarget_ = nullptr;
    }
    // Only a real drag, not a press that has not moved yet, looks for another picture under the
    // pointer.
    if (mouse.DragState == TDragState::Dragging) {
        FollowDragAcrossWindows(event->globalPosition());
    }
    // Taken after FollowDragAcrossWindows, so this move already goes to a picture the drag has
    // just entered.
    TPictureViewport& target = MouseTarget();
    target.input_.Move(shift, TargetPoint(target, event->globalPosition()));
}

void TPictureViewport::FollowDragAcrossWindows(QPointF globalPosition) {
    TPictureViewport* under = ViewportAt(globalPosition.toPoint());
    // Nothing new under the pointer: the target stays. Coming back over this picture clears
    // dragTarget_, so input returns to this picture's own input_.
    if (under == nullptr || under == &MouseTarget()) {
        return;
    }
    dragTarget_ = under == this ? nullptr : under;
    under->ActivateForDrag();
}

void TPictureViewport::ActivateForDrag() {
    // Brings forward the nearest MDI sub-window around this picture, then raises and activates its
    // top-level window and takes focus, so the picture the drag entered becomes the one the user
    // works in.
    for (QWidget* widget = this; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* subWindow = qobject_cast<QMdiSubWindow*>(widget)) {
            if (QMdiArea* area = subWindow->mdiArea()) {
                area->setActiveSubWindow(subWindow);
            }
            break;
        }
    }
    window()->raise();
    window()->activateWindow();
    setFocus(Qt::MouseFocusReason);
    Activated();
}

void TPictureViewport::mouseReleaseEvent(QMouseEvent* event) {
    TMouseButton button;
    if (!ButtonOf(event->button(), button)) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    // The target is read before dragTarget_ is cleared, so the release still reaches the picture
    // the drag ended over.
    TPictureViewport& target = MouseTarget();
    dragTarget_ = nullptr;
    target.input_.Release(button, ShiftOf(*event), TargetPoint(target, event->globalPosition()));
    // A drag ends without hover; the next press is told where the pointer stands first.
    moved_ = false;
}

void TPictureViewport::wheelEvent(QWheelEvent* event) {
    // Angle parts add up, so a touchpad's small deltas scroll once they make a whole notch: 50 +
    // 80 = 130 gives one notch and keeps 10. Division truncates toward zero, so -130 gives -1
    // notch and keeps -10.
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    if (notches == 0) {
        return;
    }
    // Down the picture when it is taller than the window, else along it.
    if (verticalScrollBar()->maximum() > 0) {
        // A positive angle (wheel turned away) lowers the value and scrolls up: two notches move
        // 42 pixels, and Qt clamps the value to the range.
        verticalScrollBar()->setValue(verticalScrollBar()->value() - notches * kVerticalStep);
    } else if (horizontalScrollBar()->maximum() > 0) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - notches * kHorizontalStep);
    }
}

void TPictureViewport::keyPressEvent(QKeyEvent* event) {
    // Keys go to the drag's target too, so a modifier pressed during a cross-window drag affects
    // that picture. The mouse buttons come from QApplication because key events carry none.
    MouseTarget().input_.KeyDown(VirtualKeyOf(*event),
                                 ShiftOf(event->modifiers(), QApplication::mouseButtons()));
}

void TPictureViewport::keyReleaseEvent(QKeyEvent* event) {
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // The released modifier key itself may still be reported as held.
    if (event->key() == Qt::Key_Alt) {
        modifiers &= ~Qt::AltModifier;
    } else if (event->key() == Qt::Key_Shift) {
        modifiers &= ~Qt::ShiftModifier;
    } else if (event->key() == Qt::Key_Control) {
        modifiers &= ~Qt::ControlModifier;
    }
    MouseTarget().input_.KeyUp(VirtualKeyOf(*event),
                               ShiftOf(modifiers, QApplication::mouseButtons()));
}

bool TPictureViewport::viewportEvent(QEvent* event) {
    // Leave arrives at the viewport widget, so it is caught here rather than in leaveEvent.
    if (event->type() == QEvent::Leave) {
        PointerLeft();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TPictureViewport::PointerLeft() {
    viewport()->unsetCursor();
    // The next press sends its own move first.
    moved_ = false;
    TMouseState& mouse = project_.Context().Mouse();
    // The hover mark is cleared only when no drag runs and the hot primitive belongs to this
    // project, so a drag keeps its mark and another picture's hover stays untouched.
    if (mouse.DragState == TDragState::Idle && mouse.HotPrimitive != nullptr &&
        mouse.HotPrimitive->Project() == &project_) {
        mouse.HotPrimitive->ClearHot();
    }
}

void TPictureViewport::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The program lost the mouse and keyboard to another application during a drag or band.
    if (event->type() == QEvent::ActivationChange && QApplication::activeWindow() == nullptr) {
        MouseTarget().input_.MouseLost();
        dragTarget_ = nullptr;
    }
}

void TPictureViewport::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Tabbing to the picture switches the editors just as a click does.
    Activated();
}

}  // namespace zt
