/*
 * Routes one project window's mouse and key events to its primitives, and handles the rubber band
 * itself. All windows share the mouse state, so BandForm records which project owns a band, and
 * each handler acts on a band only when RunsBand says it belongs to this window. A band starts
 * from an idle press of the left button with Alt, or of the middle button, and follows the pointer
 * while that hold lasts. It ends when the matching button is released, and is cancelled by Escape,
 * a lost mouse or the hold being dropped.
 */
#include "picture/pictureInput.h"

#include <algorithm>

#include "picture/editorContext.h"
#include "picture/formController.h"

namespace zt {
namespace {

bool HoldsBand(TBandHold hold, TShiftState shift) {
    return hold == TBandHold::Alt ? shift.Has(TShiftFlag::Alt) : shift.Has(TShiftFlag::Middle);
}

TMouseButton BandButton(TBandHold hold) {
    return hold == TBandHold::Alt ? TMouseButton::Left : TMouseButton::Middle;
}

bool DragUnderWay(TDragState state) {
    return state == TDragState::Pressed || state == TDragState::Dragging;
}

}  // namespace

TPictureInput::TPictureInput(TAbstractFormController& project) : project_(project) {}

// Cancels a band this window runs, so that the band does not outlive the window.
TPictureInput::~TPictureInput() {
    if (RunsBand()) {
        CancelBand();
    }
}

bool TPictureInput::RunsBand() const {
    const TMouseState& mouse = project_.Context().Mouse();
    return mouse.DragState == TDragState::RubberBand && mouse.BandForm == &project_;
}

bool TPictureInput::BandVisible() const {
    return RunsBand();
}

void TPictureInput::Press(TMouseButton button, TShiftState shift, TPoint point) {
    const TMouseState& mouse = project_.Context().Mouse();
    // Presses are ignored while any window runs a band. Band starts are checked only when idle, so
    // a press during a drag goes on to the primitives.
    if (mouse.DragState == TDragState::RubberBand) {
        return;
    }
    if (mouse.DragState == TDragState::Idle) {
        if (button == TMouseButton::Left && shift.Has(TShiftFlag::Alt)) {
            StartBand(TBandHold::Alt, point);
            return;
        }
        if (button == TMouseButton::Middle) {
            StartBand(TBandHold::MiddleButton, point);
            return;
        }
    }
    lastPress_ = point;
    project_.Primitives().MouseDown(button, shift, point.X, point.Y);
}

void TPictureInput::StartBand(TBandHold hold, TPoint point) {
    lastPress_ = point;
    // The band begins as an empty rectangle at the press point. BandForm is set before the
    // primitives begin the band.
    bandRect_ = {point.X, point.Y, point.X, point.Y};
    project_.Context().Mouse().BandForm = &project_;
    project_.Primitives().BeginRubberBand(hold);
}

void TPictureInput::Move(TShiftState shift, TPoint point) {
    const TMouseState& mouse = project_.Context().Mouse();
    if (mouse.DragState != TDragState::RubberBand) {
        project_.Primitives().MouseMove(shift, point.X, point.Y);
        return;
    }
    // A band owned by another window ignores moves made here.
    if (!RunsBand()) {
        return;
    }
    if (HoldsBand(mouse.BandHold, shift)) {
        FollowBand(shift, point);
    } else {
        CancelBand();
    }
}

void TPictureInput::FollowBand(TShiftState shift, TPoint point) {
    // The rectangle spanned by the press and the pointer, both included.
    const TRect band{std::min(lastPress_.X, point.X), std::min(lastPress_.Y, point.Y),
                     std::max(lastPress_.X, point.X) + 1, std::max(lastPress_.Y, point.Y) + 1};
    // The union covers both the old band and the new one, so the old outline is redrawn away.
    project_.InvalidateArea(bandRect_.United(band));
    bandRect_ = band;
    project_.Primitives().SelectInRect(band, shift);
}

void TPictureInput::CancelBand() {
    project_.InvalidateArea(bandRect_);
    project_.Primitives().CancelRubberBand();
}

void TPictureInput::Release(TMouseButton button, TShiftState shift, TPoint point) {
    const TMouseState& mouse = project_.Context().Mouse();
    // Only the button that holds the band ends it, and any other release goes to the primitives as
    // usual. A matching release while another window runs the band does nothing.
    if (mouse.DragState != TDragState::RubberBand || button != BandButton(mouse.BandHold)) {
        project_.Primitives().MouseUp(button, shift, point.X, point.Y);
        return;
    }
    if (RunsBand()) {
        project_.InvalidateArea(bandRect_);
        project_.Primitives().EndRubberBand();
    }
}

void TPictureInput::DoubleClick(TMouseButton button, TShiftState shift, TPoint point) {
    if (button == TMouseButton::Left && project_.Context().Mouse().DragState == TDragState::Idle) {
        project_.Primitives().DblClick(point.X, point.Y);
    }
    // A double click also goes through Press with the Double flag added, so a double middle click
    // can start a band.
    Press(button, shift.With(TShiftFlag::Double), point);
}

void TPictureInput::KeyDown(int key, TShiftState shift) {
    if (key == kVkEscape) {
        if (RunsBand()) {
            CancelBand();
            return;
        }
        if (DragUnderWay(project_.Context().Mouse().DragState)) {
            project_.Context().Drag().Cancel();
            return;
        }
    }
    project_.Primitives().KeyDown(key, shift);
}

void TPictureInput::KeyUp(int key, TShiftState shift) {
    // The band state and area are read before forwarding, so the old band area is still
    // invalidated if the primitives end the band on this key.
    const bool band = RunsBand();
    const TRect area = bandRect_;
    project_.Primitives().KeyUp(key, shift);
    if (band) {
        project_.InvalidateArea(area);
    }
}

void TPictureInput::MouseLost() {
    if (RunsBand()) {
        CancelBand();
    } else if (DragUnderWay(project_.Context().Mouse().DragState)) {
        project_.Context().Drag().Cancel();
    }
}

}  // namespace zt
