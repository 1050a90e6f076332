/*
 * Builds the RS232 track editor: character-capture edits for header and terminator, and a
 * port-capture switch placed under the terminator edit. The switch is owned by the form and is
 * stopped whenever the dialog hides.
 */
#include "rs_msr_editor.h"

#include <QCheckBox>

#include "editors/capture/captureTexts.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/portCaptureSwitch.h"
#include "model/ContentManagement.h"

namespace zt {

TfrmRS_MSR_Editor::TfrmRS_MSR_Editor(UiServices& ui, TRS232_Capture* capture,
                                     TRS232_LinkLayer* link, QWidget* parent)
    : TCustomTrackEditor(&AsciiContentManager(), parent) {
    InstallEdits(new TAsciiCaptureEdit, new TAsciiCaptureEdit);
    // Made after InstallEdits, since it takes both edits; it sits 8 pixels below the terminator
    // edit, at y = 144 + 49 + 8 = 201.
    portCapture_ = std::make_unique<TPortCaptureSwitch>(
        *this, QPoint{kEditLeft, kTerminatorTop + kEditHeight + 8}, capture, link, ui,
        CharHeaderEdit(), CharTerminatorEdit());
}

// Defined here, where TPortCaptureSwitch is a complete type, so the unique_ptr can delete it.
TfrmRS_MSR_Editor::~TfrmRS_MSR_Editor() = default;

QCheckBox& TfrmRS_MSR_Editor::CaptureFromPortBox() const {
    return portCapture_->Box();
}

TAsciiCaptureEdit& TfrmRS_MSR_Editor::CharHeaderEdit() const {
    return static_cast<TAsciiCaptureEdit&>(HeaderEdit());
}

TAsciiCaptureEdit& TfrmRS_MSR_Editor::CharTerminatorEdit() const {
    return static_cast<TAsciiCaptureEdit&>(TerminatorEdit());
}

void TfrmRS_MSR_Editor::hideEvent(QHideEvent* event) {
    // Ends port capture whenever the dialog is hidden, whether it closed through Ok or Cancel.
    portCapture_->Stop();
    TCustomTrackEditor::hideEvent(event);
}

}  // namespace zt
