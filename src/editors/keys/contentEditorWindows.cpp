/*
 * Opens the editor a content manager asks for, choosing the form from the manager's editor
 * profile. The four key and track forms are made on first request and then live as long as this
 * object. toolWindow_ holds the last key or track form opened, so the next one takes its position
 * and closes it, and so UpdateContentEditor and CloseEditorToolWindow know which window to act on.
 * Display properties and interface go to modal dialogs and never become the tool window.
 * SelectionChanged reloads whichever key editors exist; a hidden form ignores the reload.
 */
#include "contentEditorWindows.h"

#include "PSUSB_KeyEditor.h"
#include "RS_KeyEditor.h"
#include "ps_msr_editor.h"
#include "rs_msr_editor.h"
#include "editors/display/cust_display_VFD_properties_editor.h"
#include "editors/interfaces/interfaceDialogs.h"
#include "model/ContentManagement.h"

namespace zt {

using Profile = TContentEditorProfile;

TContentEditorWindows::TContentEditorWindows(const TContentEditorServices& services)
    : services_(services) {}

// Uninstalls only when this object is still the installed one, so a different object installed
// later is left in place.
TContentEditorWindows::~TContentEditorWindows() {
    if (InstalledContentEditors() == this) {
        InstallContentEditors(nullptr);
    }
}

TfrmPSUSB_KeyEditor& TContentEditorWindows::PsUsbKeyEditor() {
    if (!psUsbKeyEditor_) {
        psUsbKeyEditor_ =
            std::make_unique<TfrmPSUSB_KeyEditor>(services_.context, services_.keyCapture);
    }
    return *psUsbKeyEditor_;
}

TfrmRS_KeyEditor& TContentEditorWindows::RsKeyEditor() {
    if (!rsKeyEditor_) {
        rsKeyEditor_ = std::make_unique<TfrmRS_KeyEditor>(
            services_.context, services_.ui, services_.characterCapture, services_.characterLink);
    }
    return *rsKeyEditor_;
}

TfrmPS_MSR_Editor& TContentEditorWindows::PsTrackEditor() {
    if (!psTrackEditor_) {
        psTrackEditor_ = std::make_unique<TfrmPS_MSR_Editor>(services_.keyCapture);
    }
    return *psTrackEditor_;
}

TfrmRS_MSR_Editor& TContentEditorWindows::RsTrackEditor() {
    if (!rsTrackEditor_) {
        rsTrackEditor_ = std::make_unique<TfrmRS_MSR_Editor>(
            services_.ui, services_.characterCapture, services_.characterLink);
    }
    return *rsTrackEditor_;
}

void TContentEditorWindows::TakeToolWindowPlace(QWidget& window) {
    QWidget* previous = toolWindow_;
    // Nothing moves or closes when no window was shown before, when the same form is opened again,
    // or when the previous one is already closed.
    if (previous != nullptr && previous != &window && previous->isVisible()) {
        window.move(previous->pos());
        previous->close();
    }
}

void TContentEditorWindows::EditKey(const TAbstractContentManager& manager) {
    const Profile& profile = manager.EditorProfile();
    TCustomKeyEditor* form = nullptr;
    // The Ascii kind gets the RS form; every other kind gets the PS/USB form, with its controls
    // set from the profile on each call.
    if (profile.KeyEditorKind == Profile::KeyEditor::Ascii) {
        form = &RsKeyEditor();
    } else {
        TfrmPSUSB_KeyEditor& keys = PsUsbKeyEditor();
        // When the profile edits outside key mode and offers Set 1 codes, the call is skipped and
        // the form keeps whatever choice it last had.
        if (profile.KeySequenceEditsInKeyMode || !profile.OffersSet1Codes) {
            keys.SetSet1CodesOffered(profile.OffersSet1Codes);
        }
        keys.ShowLockControls(profile.ShowsCapsNumLock);
        keys.ShowAccessLevel(profile.ShowsAccessLevel);
        form = &keys;
    }
    // Runs before show, so a newly shown form appears at the position of the tool window it
    // replaces.
    TakeToolWindowPlace(*form);
    if (form->isVisible()) {
        // The selection may have changed since the last load.
        form->Reload();
    } else {
        // Showing fires showEvent, which reloads, so no separate Reload is needed here.
        form->show();
    }
    // The editor takes the keyboard at once when there is a macro to type: what the user types
    // next belongs in its down edit, not in the project window that was clicked.
    form->FocusDownEdit();
    toolWindow_ = form;
}

void TContentEditorWindows::EditMSR(const TAbstractContentManager& manager, TMSRData& reader,
                                    const std::function<void()>& markModified) {
    TCustomTrackEditor* form = nullptr;
    switch (manager.EditorProfile().TrackEditorKind) {
        case Profile::TrackEditor::Ascii:
            form = &RsTrackEditor();
            break;
        case Profile::TrackEditor::PsKeyMode:
        case Profile::TrackEditor::PsUsbMode:
            PsTrackEditor().SetUsbMode(manager.EditorProfile().TrackEditorKind ==
                                       Profile::TrackEditor::PsUsbMode);
            form = &PsTrackEditor();
            break;
    }
    if (form->isVisible()) {
        return;  // already open (the dialog is modal)
    }
    TakeToolWindowPlace(*form);
    toolWindow_ = form;
    // The callback runs only when Edit returns true and a non-empty std::function was passed.
    if (form->Edit(reader) && markModified) {
        markModified();
    }
}

void TContentEditorWindows::EditVFDProperties(const TAbstractContentManager& /*manager*/,
                                              TVFDData& display,
                                              const std::function<void()>& markModified) {
    // As with the interface dialog below, the caller is told of a change only on a true result and
    // only when a callback was given.
    if (EditCustomerDisplayProperties(display, nullptr) && markModified) {
        markModified();
    }
}

void TContentEditorWindows::EditVFDInterface(const TAbstractContentManager& /*manager*/,
                                             TVFDData& display,
                                             const std::function<void()>& markModified) {
    if (EditCustomerDisplayInterface(display, nullptr) && markModified) {
        markModified();
    }
}

// Refreshes through EditKey, so a visible track editor in the tool window is replaced by the key
// editor that matches this manager's profile.
void TContentEditorWindows::UpdateContentEditor(const TAbstractContentManager& manager) {
    if (toolWindow_ != nullptr && toolWindow_->isVisible()) {
        EditKey(manager);
    }
}

void TContentEditorWindows::CloseEditorToolWindow() {
    if (toolWindow_ != nullptr && toolWindow_->isVisible()) {
        toolWindow_->close();
    }
}

void TContentEditorWindows::SelectionChanged() {
    // Both key editors are cast to their common base so that one list holds them; a form not yet
    // created is null and skipped, and the track editors are not reloaded.
    for (TCustomKeyEditor* form : {static_cast<TCustomKeyEditor*>(psUsbKeyEditor_.get()),
                                   static_cast<TCustomKeyEditor*>(rsKeyEditor_.get())}) {
        if (form != nullptr) {
            form->Reload();
        }
    }
}

}  // namespace zt
