// The rubber band on a project's top-level list: the selection follows a rectangle dragged
// over the picture.

#include "picture/editorContext.h"
#include "picture/primLists.h"
#include "picture/primTemplate.h"

namespace zt {

void TAbstractGraphicalPrimitiveList::BeginRubberBand(TBandHold hold) {
    TMouseState& mouse = context_.Mouse();
    mouse.DragState = TDragState::RubberBand;
    mouse.BandHold = hold;
    // The band's press never reaches the primitives, so the last press's click candidate
    // must not get a click when the band is called off.
    mouse.ClickCandidate = nullptr;
    context_.Selection().BeginBand();
}

void TAbstractGraphicalPrimitiveList::EndRubberBand() {
    TMouseState& mouse = context_.Mouse();
    mouse.DragState = TDragState::Idle;
    mouse.BandForm = nullptr;
    context_.Selection().EndBand();
}

void TAbstractGraphicalPrimitiveList::CancelRubberBand() {
    TMouseState& mouse = context_.Mouse();
    context_.Selection().CancelBand();
    mouse.DragState = TDragState::Idle;
    mouse.BandForm = nullptr;
}

void TAbstractGraphicalPrimitiveList::SelectInRect(const TRect& rect, TShiftState shift) {
    TSelectedPrimitivesList& selection = context_.Selection();
    const bool removing = shift.Has(TShiftFlag::Ctrl);
    if (IsTopLevel()) {
        selection.RestoreSnapshot();
        if (!removing && !shift.Has(TShiftFlag::Shift)) {
            selection.Clear();
        }
    }
    for (TAbstractGraphicalPrimitive* item : items_) {
        if (!item->Visible() || !item->GetPixelBounds().Intersects(rect)) {
            continue;
        }
        if (item->CanSelect()) {
            if (removing) {
                selection.Remove(*item);
            } else {
                selection.Add(*item);
            }
        }
        item->Children().SelectInRect(rect.Offset(-item->GetPixelLeft(), -item->GetPixelTop()),
                                      shift);
    }
    if (IsTopLevel()) {
        selection.ApplyBand();
    }
}

}  // namespace zt
