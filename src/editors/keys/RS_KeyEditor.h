#pragma once

#include <memory>

#include "keyEditorForm.h"

namespace zt {

class TAsciiCaptureEdit;
class TPortCaptureSwitch;
class TRS232_Capture;
class TRS232_LinkLayer;
class UiServices;

// The key editor of keyboards that send characters (RS232 and RS485): the down and up macros
// are characters, raw bytes and pauses, typed or taken from a serial port ("Data from COM
// port") into the edit that has the focus.
class TfrmRS_KeyEditor final : public TCustomKeyEditor {
    Q_OBJECT
  public:
    // capture and link: the program's character capture and the RS232 link whose port dialog
    // chooses its port; none: the form cannot capture.
    TfrmRS_KeyEditor(TEditorContext& context, UiServices& ui, TRS232_Capture* capture,
                     TRS232_LinkLayer* link, QWidget* parent = nullptr);
    ~TfrmRS_KeyEditor() override;

    TAsciiCaptureEdit& CharDownEdit() const;
    TAsciiCaptureEdit& CharUpEdit() const;
    QCheckBox& CaptureFromPortBox() const;

  protected:
    void LoadMacros(std::span<const TSelectedKey> keys) override;
    void ReadMacros(TKeySequence& down, TKeySequence& up) const override;
    void hideEvent(QHideEvent* event) override;

  private:
    std::unique_ptr<TPortCaptureSwitch> portCapture_;
};

}  // namespace zt
