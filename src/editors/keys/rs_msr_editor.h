#pragma once

#include <memory>

#include "trackEditorForm.h"

namespace zt {

class TAsciiCaptureEdit;
class TPortCaptureSwitch;
class TRS232_Capture;
class TRS232_LinkLayer;
class UiServices;

// The track editor of RS232 readers: header and terminator are character macros, typed or
// taken from a serial port ("Data from COM port") into the edit that has the focus.
class TfrmRS_MSR_Editor final : public TCustomTrackEditor {
    Q_OBJECT
  public:
    TfrmRS_MSR_Editor(UiServices& ui, TRS232_Capture* capture, TRS232_LinkLayer* link,
                      QWidget* parent = nullptr);
    ~TfrmRS_MSR_Editor() override;

    TAsciiCaptureEdit& CharHeaderEdit() const;
    TAsciiCaptureEdit& CharTerminatorEdit() const;
    QCheckBox& CaptureFromPortBox() const;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    std::unique_ptr<TPortCaptureSwitch> portCapture_;
};

}  // namespace zt
