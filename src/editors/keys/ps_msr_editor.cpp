/*
 * Sets up the PS/2 and USB track editor with two key-capture edits fed by the same capture object,
 * and hands those edits out with their concrete type.
 */
#include "ps_msr_editor.h"

#include "editors/capture/editKeyCapture.h"
#include "model/ContentManagement.h"

namespace zt {

// The base dialog takes the keys content manager for the macros of its working records.
TfrmPS_MSR_Editor::TfrmPS_MSR_Editor(TPS2_Capture* capture, QWidget* parent)
    : TCustomTrackEditor(&ZEPTKeysContentManager(), parent) {
    // Simple mode only: their menus do not offer the advanced mode.
    InstallEdits(new TKeyCaptureEdit(nullptr, capture), new TKeyCaptureEdit(nullptr, capture));
}

TKeyCaptureEdit& TfrmPS_MSR_Editor::KeyHeaderEdit() const {
    // The static_cast holds because the constructor installs only TKeyCaptureEdit objects.
    return static_cast<TKeyCaptureEdit&>(HeaderEdit());
}

TKeyCaptureEdit& TfrmPS_MSR_Editor::KeyTerminatorEdit() const {
    return static_cast<TKeyCaptureEdit&>(TerminatorEdit());
}

void TfrmPS_MSR_Editor::SetUsbMode(bool usb) {
    KeyTerminatorEdit().SetHideSet1Code(usb);
}

}  // namespace zt
