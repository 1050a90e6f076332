#pragma once

#include <cstdint>

#include "picture/colours.h"
#include "picture/dragDrop.h"
#include "picture/editorServices.h"
#include "picture/keyPopup.h"
#include "picture/moduleDialogs.h"
#include "picture/mouseState.h"
#include "picture/repaintQueue.h"
#include "picture/selection.h"

namespace zt {

// Everything the pictures of all project windows share: the services they reach the rest of
// the program through, the colours, the one selection, the one mouse state, the drag and the
// repaint queue. The program makes one at start-up; tests make a fresh one per case. It must
// outlive every project and primitive made with it.
class TEditorContext {
  public:
    explicit TEditorContext(const TEditorServices& services);
    TEditorContext(const TEditorContext&) = delete;
    TEditorContext& operator=(const TEditorContext&) = delete;

    const TEditorServices& Services() const { return services_; }
    const TPictureColours& Colours() const { return colours_; }
    TSelectedPrimitivesList& Selection() { return selection_; }
    TMouseState& Mouse() { return mouse_; }
    const TMouseState& Mouse() const { return mouse_; }
    TKeyDrag& Drag() { return drag_; }
    TRepaintQueue& Repaints() { return repaints_; }
    // The pop-up menu of key cells.
    TKeyPrimitivePopup& KeyPopup() { return keyPopup_; }
    // The dialogs that a double click on a module opens.
    TModuleDialogs& Dialogs() { return dialogs_; }
    const TModuleDialogs& Dialogs() const { return dialogs_; }

    // The project window that was active at the last selection broadcast, or whose picture
    // the user went on to work in since; none once it closed. The key editors edit its
    // selected keys, and dialogs opened from the picture edit its project.
    TAbstractFormController* ActiveProjectForm() const { return activeProjectForm_; }
    void SetActiveProjectForm(TAbstractFormController* project) { activeProjectForm_ = project; }

    // Milliseconds of the clock, as the unsigned tick count that press times are kept in.
    std::uint32_t TickCount() const;

    // A primitive is being destroyed: the hover, focus, click, cell and drag references, the
    // selection and the repaint queue forget it.
    void PrimitiveDestroyed(TAbstractGraphicalPrimitive& primitive);
    // A project is closing while its data still exist: a drag or band that involves it is
    // called off and every reference to the project is dropped.
    void ProjectClosing(TAbstractFormController& project);

  private:
    const TEditorServices services_;
    const TPictureColours colours_;
    TSelectedPrimitivesList selection_;
    TMouseState mouse_;
    TKeyDrag drag_;
    TRepaintQueue repaints_;
    TKeyPrimitivePopup keyPopup_{*this};
    TModuleDialogs dialogs_;
    TAbstractFormController* activeProjectForm_ = nullptr;
};

}  // namespace zt
