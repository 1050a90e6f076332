#include "RS_KeyEditor.h"

#include <QCheckBox>

#include "editors/capture/captureTexts.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/portCaptureSwitch.h"
#include "model/ContentManagement.h"

namespace zt {
namespace {

// The editor's own macros are normalised as a character device's: keys become characters.
const TAbstractContentManager* MacroManager() {
    return &AsciiContentManager();
}

// Without the last item, "Shift to "Free access" mode": these devices have no access levels.
constexpr int kKeyTypeCount = 11;

}  // namespace

TfrmRS_KeyEditor::TfrmRS_KeyEditor(TEditorContext& context, UiServices& ui, TRS232_Capture* capture,
                                   TRS232_LinkLayer* link, QWidget* parent)
    : TCustomKeyEditor(context, kKeyTypeCount, parent) {
    InstallEdits(new TAsciiCaptureEdit, new TAsciiCaptureEdit);
    portCapture_ = std::make_unique<TPortCaptureSwitch>(*this, SettingsCheckPlace(3), capture, link,
                                                        ui, CharDownEdit(), CharUpEdit());
}

TfrmRS_KeyEditor::~TfrmRS_KeyEditor() = default;

QCheckBox& TfrmRS_KeyEditor::CaptureFromPortBox() const {
    return portCapture_->Box();
}

TAsciiCaptureEdit& TfrmRS_KeyEditor::CharDownEdit() const {
    return static_cast<TAsciiCaptureEdit&>(DownEdit());
}

TAsciiCaptureEdit& TfrmRS_KeyEditor::CharUpEdit() const {
    return static_cast<TAsciiCaptureEdit&>(UpEdit());
}

void TfrmRS_KeyEditor::LoadMacros(std::span<const TSelectedKey> keys) {
    TKeySequence down(MacroManager());
    TKeySequence up(MacroManager());
    CommonLayerMacros(keys, Layer(), down, up);
    CharDownEdit().SetSequence(down);
    CharUpEdit().SetSequence(up);
}

void TfrmRS_KeyEditor::ReadMacros(TKeySequence& down, TKeySequence& up) const {
    down = TKeySequence(MacroManager());
    up = TKeySequence(MacroManager());
    CharDownEdit().GetSequence(down);
    CharUpEdit().GetSequence(up);
}

void TfrmRS_KeyEditor::hideEvent(QHideEvent* event) {
    // A hidden form takes no bytes: the capture stops, and the box says so.
    portCapture_->Stop();
    TCustomKeyEditor::hideEvent(event);
}

}  // namespace zt
