#include "picture/dragDrop.h"

#include "picture/dataTransfer.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

void MarkModified(TAbstractFormController* project) {
    if (project != nullptr) {
        project->SetModified();
    }
}

}  // namespace

void TKeyDrag::Start(TAbstractGraphicalPrimitive& grabbed) {
    if (!grabbed.Selected() || !grabbed.CanDrag()) {
        return;
    }
    TMouseState& mouse = context_.Mouse();
    // The grabbed key stops being hot without being told: it is about to show an empty cell.
    mouse.HotPrimitive = nullptr;
    grabbed.hot_ = false;
    mouse.DragOrigin = &grabbed;
    CutSelection(grabbed, &buffer_);
    // Moving keys changes the project even when they come back: a key grabbed by one of its
    // further cells returns anchored there.
    MarkModified(grabbed.Project());
    mouse.DragState = TDragState::Dragging;
}

void TKeyDrag::Preview(TAbstractGraphicalPrimitive& target) {
    context_.Mouse().AnchorCell = &target;
    TRepaintQueue& repaints = context_.Repaints();
    repaints.Begin();
    // The previous preview is the selection.
    context_.Selection().DeleteSelectedPrimitives();
    if (CanPasteHere(target, buffer_)) {
        PasteHere(target, buffer_);
        MarkModified(target.Project());
    }
    repaints.End();
}

void TKeyDrag::Finish() {
    TMouseState& mouse = context_.Mouse();
    mouse.DragState = TDragState::Idle;
    // An empty selection means that no preview is shown: the data go back.
    if (context_.Selection().IsEmpty()) {
        PutBack();
    }
    buffer_.Clear();
    mouse.DragOrigin = nullptr;
    // The editors show what the selection is now.
    context_.Selection().NotifySelectionChanged();
}

void TKeyDrag::Cancel() {
    TMouseState& mouse = context_.Mouse();
    if (mouse.DragState == TDragState::Pressed) {
        mouse.DragState = TDragState::Idle;
        return;
    }
    if (mouse.DragState != TDragState::Dragging) {
        return;
    }
    TRepaintQueue& repaints = context_.Repaints();
    repaints.Begin();
    context_.Selection().DeleteSelectedPrimitives();
    repaints.End();
    Finish();
}

void TKeyDrag::PutBack() {
    const TAbstractGraphicalPrimitive* origin = context_.Mouse().DragOrigin;
    // Without the grabbed key (its module was removed meanwhile) the data have no cells to go
    // back to.
    if (origin != nullptr) {
        PasteHere(*origin, buffer_);
    }
}

}  // namespace zt
