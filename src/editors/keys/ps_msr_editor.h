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

    // In USB mode the edits neither offer nor show set-1 scan codes, which a USB reader
    // cannot send; in key mode they do.
    void SetUsbMode(bool usb);

    TKeyCaptureEdit& KeyHeaderEdit() const;
    TKeyCaptureEdit& KeyTerminatorEdit() const;
};

}  // namespace zt
