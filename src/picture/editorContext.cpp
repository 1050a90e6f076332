/*
 * Keeps the editor-wide state that primitives and projects point into consistent when they go
 * away. PrimitiveDestroyed clears every raw pointer to a dying primitive. ProjectClosing calls off
 * a drag or band touching a closing project before the selection and the active project let go of
 * it.
 */
#include "picture/editorContext.h"

#include "base/clock.h"
#include "picture/formController.h"
#include "picture/primTemplate.h"

namespace zt {

TEditorContext::TEditorContext(const TEditorServices& services)
    : services_(services),
      colours_(ChoosePictureColours(services.colourDepth)),
      selection_(*this),
      drag_(*this) {}

std::uint32_t TEditorContext::TickCount() const {
    // The millisecond count is cut to 32 bits, so it wraps after 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(services_.clock.NowMs());
}

void TEditorContext::PrimitiveDestroyed(TAbstractGraphicalPrimitive& primitive) {
    for (TAbstractGraphicalPrimitive** reference :
         {&mouse_.HotPrimitive, &mouse_.FocusedModule, &mouse_.ClickCandidate, &mouse_.AnchorCell,
          &mouse_.PointerCell, &mouse_.DragOrigin}) {
        if (*reference == &primitive) {
            *reference = nullptr;
        }
    }
    selection_.PrimitiveDestroyed(primitive);
    repaints_.Forget(primitive);
    keyPopup_.PrimitiveDestroyed(primitive);
}

void TEditorContext::ProjectClosing(TAbstractFormController& project) {
    const bool dragInvolvesProject =
        (mouse_.DragOrigin != nullptr && mouse_.DragOrigin->Project() == &project) ||
        (mouse_.HotPrimitive != nullptr && mouse_.HotPrimitive->Project() == &project) ||
        selection_.SelectionProject() == &project;
    if ((mouse_.DragState == TDragState::Pressed || mouse_.DragState == TDragState::Dragging) &&
        dragInvolvesProject) {
        // Runs before selection_.ProjectClosing while the project's primitives still exist,
        // because Cancel deletes the preview through the selection and Finish may paste the buffer
        // back at the grabbed key.
        drag_.Cancel();
    }
    if (mouse_.DragState == TDragState::RubberBand && mouse_.BandForm == &project) {
        project.Primitives().CancelRubberBand();
    }
    if (mouse_.BandForm == &project) {
        mouse_.BandForm = nullptr;
    }
    selection_.ProjectClosing(project);
    if (activeProjectForm_ == &project) {
        activeProjectForm_ = nullptr;
    }
}

}  // namespace zt
