#pragma once

#include "trackEditorForm.h"

namespace zt {

class TKeyCaptureEdit;
class TPS2_Capture;

// The track editor of readers in PS/2 and USB keyboards: header and terminator are key
// macros, captured from the keyboard in simple mode (one click per key).
class TfrmPS_MSR_Editor final : public TCustomTrackEditor {
    Q_OBJECT
  public:
    TfrmPS_MSR_Editor(TPS2_Capture* capture, QWidget* parent = nullptr);

    // In USB mode the terminator edit's menu does not offer set-1 scan codes, which a USB
    // reader cannot send; the header edit's menu offers them in both modes, and a set-1 code
    // that reaches a USB reader's macros is named by the compile check before an upload
    // ("Set 1 scan codes are not sent over this interface and are left out").
    void SetUsbMode(bool usb);

    TKeyCaptureEdit& KeyHeaderEdit() const;
    TKeyCaptureEdit& KeyTerminatorEdit() const;
};

}  // namespace zt
