// The mouse state machine: how presses, moves and releases on a project's picture turn into
// hover feedback, clicks, selection changes and drags of key data.

#include <cstdint>
#include <cstdlib>

#include "picture/editorContext.h"
#include "picture/primLists.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

// A press and release further apart than this (in either direction) is no click.
constexpr std::int64_t kClickSlop = 5;
// A release this long after the press (or later) is neither a click nor a release.
constexpr std::uint32_t kClickTimeoutMs = 3000;

bool MovedPastClickSlop(const TMouseState& mouse, std::int32_t x, std::int32_t y) {
    return std::llabs(std::int64_t{x} - mouse.PressX) > kClickSlop ||
           std::llabs(std::int64_t{y} - mouse.PressY) > kClickSlop;
}

}  // namespace

bool TAbstractGraphicalPrimitiveList::MouseDown(TMouseButton button, TShiftState shift,
                                                std::int32_t x, std::int32_t y) {
    TMouseState& mouse = context_.Mouse();
    if (IsTopLevel() && button == TMouseButton::Left) {
        mouse.PressX = x;
        mouse.PressY = y;
        mouse.ClickCandidate = nullptr;
        mouse.PressTick = context_.TickCount();
    }
    if (TAbstractGraphicalPrimitive* cell = HitTestCell(x, y)) {
        mouse.AnchorCell = cell;
    }
    if (TAbstractGraphicalPrimitive* hit = HitTestVisible(x, y)) {
        hit->HandleMouseDown(button, shift, x - hit->GetPixelLeft(), y - hit->GetPixelTop());
        return true;
    }
    if (IsTopLevel()) {
        // A press on the window's empty background: no selection and no focused module.
        TSelectedPrimitivesList& selection = context_.Selection();
        selection.Clear();
        selection.NotifySelectionChanged();
        if (mouse.FocusedModule != nullptr) {
            selection.MarkDeselected(*mouse.FocusedModule);
        }
    }
    return false;
}

void TAbstractGraphicalPrimitive::HandleMouseDown(TMouseButton button, TShiftState shift,
                                                  std::int32_t x, std::int32_t y) {
    TMouseState& mouse = context_.Mouse();
    TSelectedPrimitivesList& selection = context_.Selection();
    if (IsModule) {
        // Modules show the focus through their Selected mark but never join the selection.
        if (mouse.FocusedModule != nullptr && mouse.FocusedModule != this) {
            selection.MarkDeselected(*mouse.FocusedModule);
        }
        mouse.FocusedModule = this;
        selection.MarkSelected(*this);
    }
    if (children_.MouseDown(button, shift, x, y)) {
        return;
    }
    mouse.ClickCandidate = this;
    if (mouse.DragState != TDragState::Idle || MouseDown(button, shift, x, y)) {
        return;
    }
    if (CanSelect()) {
        if (button == TMouseButton::Left) {
            mouse.DragState = TDragState::Pressed;
        }
        if (shift.Has(TShiftFlag::Ctrl)) {
            selection.Toggle(*this);
        } else if (selected_) {
            // A multi-selection stays as it is, so that it can be dragged.
            return;
        } else {
            selection.SelectOnly(*this);
        }
    } else {
        selection.Clear();
    }
    selection.NotifySelectionChanged();
}

bool TAbstractGraphicalPrimitiveList::MouseMove(TShiftState shift, std::int32_t x, std::int32_t y) {
    TMouseState& mouse = context_.Mouse();
    if (IsTopLevel() && shift.Has(TShiftFlag::Left) && MovedPastClickSlop(mouse, x, y)) {
        mouse.ClickCandidate = nullptr;
    }
    if (TAbstractGraphicalPrimitive* cell = HitTestCell(x, y)) {
        mouse.PointerCell = cell;
    }
    if (TAbstractGraphicalPrimitive* hit = HitTestVisible(x, y)) {
        hit->HandleMouseMove(shift, x - hit->GetPixelLeft(), y - hit->GetPixelTop());
        return true;
    }
    if (IsTopLevel() && mouse.HotPrimitive != nullptr) {
        mouse.HotPrimitive->ClearHot();
    }
    return false;
}

void TAbstractGraphicalPrimitive::HandleMouseMove(TShiftState shift, std::int32_t x,
                                                  std::int32_t y) {
    if (children_.MouseMove(shift, x, y)) {
        return;
    }
    TMouseState& mouse = context_.Mouse();
    if (mouse.DragState == TDragState::Pressed &&
        (mouse.AnchorCell != mouse.PointerCell || this != mouse.HotPrimitive)) {
        if (mouse.HotPrimitive != nullptr) {
            context_.Drag().Start(*mouse.HotPrimitive);
        } else {
            mouse.DragState = TDragState::Idle;
        }
    }
    if (mouse.DragState == TDragState::Dragging && mouse.AnchorCell != mouse.PointerCell &&
        mouse.PointerCell != nullptr) {
        context_.Drag().Preview(*mouse.PointerCell);
    }
    if (mouse.DragState != TDragState::Idle) {
        return;
    }
    if (this != mouse.HotPrimitive) {
        if (mouse.HotPrimitive != nullptr) {
            mouse.HotPrimitive->ClearHot();
        }
        MakeHot();
    }
    MouseMove(shift, x, y);
}

void TAbstractGraphicalPrimitive::MakeHot() {
    context_.Mouse().HotPrimitive = this;
    hot_ = true;
    MouseEnter();
}

void TAbstractGraphicalPrimitive::ClearHot() {
    TMouseState& mouse = context_.Mouse();
    if (mouse.HotPrimitive == this) {
        mouse.HotPrimitive = nullptr;
    }
    hot_ = false;
    MouseLeave();
}

bool TAbstractGraphicalPrimitiveList::MouseUp(TMouseButton button, TShiftState shift,
                                              std::int32_t x, std::int32_t y) {
    TMouseState& mouse = context_.Mouse();
    if (IsTopLevel() && button == TMouseButton::Left && MovedPastClickSlop(mouse, x, y)) {
        mouse.ClickCandidate = nullptr;
    }
    TAbstractGraphicalPrimitive* hit = HitTestVisible(x, y);
    if (IsTopLevel() && mouse.DragState == TDragState::Pressed && hit == nullptr &&
        button == TMouseButton::Left) {
        // A press that never became a drag (its primitive cannot be dragged) ends when it is
        // released over the window's background too.
        mouse.DragState = TDragState::Idle;
        return false;
    }
    if (mouse.DragState == TDragState::Dragging && hit == nullptr) {
        // Released over the window's background: the data stay at the preview shown, or go
        // back when none is shown.
        if (IsTopLevel()) {
            context_.Drag().Finish();
        }
        return false;
    }
    if (hit == nullptr) {
        return false;
    }
    hit->HandleMouseUp(button, shift, x - hit->GetPixelLeft(), y - hit->GetPixelTop());
    return true;
}

void TAbstractGraphicalPrimitive::HandleMouseUp(TMouseButton button, TShiftState shift,
                                                std::int32_t x, std::int32_t y) {
    if (children_.MouseUp(button, shift, x, y)) {
        return;
    }
    TMouseState& mouse = context_.Mouse();
    TSelectedPrimitivesList& selection = context_.Selection();
    switch (mouse.DragState) {
        case TDragState::Idle:
            if (button == TMouseButton::Left && this == mouse.ClickCandidate) {
                mouse.ClickCandidate = nullptr;
                // Unsigned, so that a tick count that wrapped round still counts right.
                if (context_.TickCount() - mouse.PressTick < kClickTimeoutMs) {
                    HandleClick(x, y);
                }
            } else {
                MouseUp(button, shift, x, y);
            }
            break;
        case TDragState::Pressed:
            mouse.DragState = TDragState::Idle;
            // Only a member is kept alone: a module released on is merely focused, and
            // modules never join the selection.
            if (button == TMouseButton::Left && selection.Contains(*this) &&
                !shift.Has(TShiftFlag::Ctrl)) {
                selection.SelectOnly(*this);
            }
            selection.NotifySelectionChanged();
            break;
        case TDragState::Dragging:
            context_.Drag().Finish();
            break;
        case TDragState::RubberBand:
            // The project window ends the band.
            break;
    }
}

bool TAbstractGraphicalPrimitiveList::Click(std::int32_t x, std::int32_t y) {
    TAbstractGraphicalPrimitive* hit = HitTestVisible(x, y);
    if (hit == nullptr || context_.Mouse().DragState != TDragState::Idle) {
        return hit != nullptr;
    }
    hit->HandleClick(x - hit->GetPixelLeft(), y - hit->GetPixelTop());
    return true;
}

void TAbstractGraphicalPrimitive::HandleClick(std::int32_t x, std::int32_t y) {
    if (!children_.Click(x, y)) {
        Click(x, y);
    }
}

bool TAbstractGraphicalPrimitiveList::DblClick(std::int32_t x, std::int32_t y) {
    TAbstractGraphicalPrimitive* hit = HitTestVisible(x, y);
    if (hit == nullptr) {
        return false;
    }
    hit->HandleDblClick(x - hit->GetPixelLeft(), y - hit->GetPixelTop());
    return true;
}

void TAbstractGraphicalPrimitive::HandleDblClick(std::int32_t x, std::int32_t y) {
    if (!children_.DblClick(x, y)) {
        DblClick(x, y);
    }
}

void TAbstractGraphicalPrimitiveList::KeyDown(int /*key*/, TShiftState /*shift*/) {}

void TAbstractGraphicalPrimitiveList::KeyUp(int /*key*/, TShiftState shift) {
    const TMouseState& mouse = context_.Mouse();
    if (IsTopLevel() && mouse.DragState == TDragState::RubberBand &&
        mouse.BandHold == TBandHold::Alt && !shift.Has(TShiftFlag::Alt)) {
        CancelRubberBand();
    }
}

}  // namespace zt
