/*
 * The RS_MSR track editor: it installs ASCII capture edits for the header and the terminator, and
 * adds a checkbox that a TPortCaptureSwitch links to the RS-232 capture, the link layer and both
 * edits. Hiding the editor stops the port capture.
 */
#include "editors/rs_msr_editor.h"

#include <QCheckBox>

#include "base/sharedstrings.h"
#include "editors/captureTexts.h"
#include "editors/editAsciiCapture.h"
#include "editors/portCaptureSwitch.h"
#include "model/ContentManagement.h"

namespace zt {

TfrmRS_MSR_Editor::TfrmRS_MSR_Editor(UiServices& ui, TRS232_Capture* capture,
                                     TRS232_LinkLayer* link, QWidget* parent)
    : TCustomTrackEditor(&AsciiContentManager(), parent) {
    InstallEdits(new TAsciiCaptureEdit, new TAsciiCaptureEdit);
    cbCaptureFromPort_ = new QCheckBox(SharedCaption(Shared::DataFromComPort), this);
    // Placed below the terminator edit with an 8-pixel gap.
    cbCaptureFromPort_->setGeometry(kEditLeft, kTerminatorTop + kEditHeight + 8, kEditWidth, 22);
    // Made after InstallEdits, because it takes the edits through CharHeaderEdit and
    // CharTerminatorEdit.
    portCapture_ = std::make_unique<TPortCaptureSwitch>(*cbCaptureFromPort_, capture, link, ui,
                                                        CharHeaderEdit(), CharTerminatorEdit());
}

TfrmRS_MSR_Editor::~TfrmRS_MSR_Editor() = default;

TAsciiCaptureEdit& TfrmRS_MSR_Editor::CharHeaderEdit() const {
    // The cast holds only because the constructor installed TAsciiCaptureEdit instances.
    return static_cast<TAsciiCaptureEdit&>(HeaderEdit());
}

TAsciiCaptureEdit& TfrmRS_MSR_Editor::CharTerminatorEdit() const {
    return static_cast<TAsciiCaptureEdit&>(TerminatorEdit());
}

void TfrmRS_MSR_Editor::hideEvent(QHideEvent* event) {
    // The capture stops before the base handles the hide, each time the editor is hidden.
    portCapture_->Stop();
    TCustomTrackEditor::hideEvent(event);
}

}  // namespace zt
