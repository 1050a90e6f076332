#pragma once

#include "keyEditorForm.h"

namespace zt {

class TKeyCaptureEdit;
class TPS2_Capture;

// The key editor of keyboards that send key strokes (PS/2 and USB). Its macros are key
// events: in simple mode one edit shows the down macro followed by the up macro, a key press
// giving a click; in advanced mode the down and up macros have an edit each and key downs and
// ups are separate items. A layer opens in simple mode when that can show it. It also edits
// the layer's Caps Lock and Num Lock actions and access level, where the model has them.
class TfrmPSUSB_KeyEditor final : public TCustomKeyEditor {
    Q_OBJECT
  public:
    // capture: the key capture its edits bind while they have the focus.
    TfrmPSUSB_KeyEditor(TEditorContext& context, TPS2_Capture* capture, QWidget* parent = nullptr);

    // What the content manager of the model sets up before showing the form.
    void ShowLockControls(bool shown);
    void ShowAccessLevel(bool shown);
    // Whether the edits offer and show set-1 scan codes.
    void SetSet1CodesOffered(bool offered);

    bool AdvancedMode() const { return advanced_; }
    // The edits' menu command: leaves the simple mode, and goes back to it only when the
    // simple mode can show what the edits hold.
    void ToggleAdvancedMode();

    TKeyCaptureEdit& KeyDownEdit() const;
    TKeyCaptureEdit& KeyUpEdit() const;
    QComboBox& CapsBox() const { return *cbCaps_; }
    QComboBox& NumBox() const { return *cbNum_; }
    QComboBox& AccessBox() const { return *cbKeyAccess_; }

  protected:
    void LoadMacros(std::span<const TSelectedKey> keys) override;
    void ReadMacros(TKeySequence& down, TKeySequence& up) const override;
    void EnableMacroControls(bool enabled) override;
    void LoadLayerSettings(const TLayerSettingsView& view) override;

  private:
    void SetMode(bool advanced);
    // Loads the edits from the keys in the current mode.
    void ShowMacros();

    bool advanced_ = false;
    QComboBox* cbCaps_ = nullptr;
    QComboBox* cbNum_ = nullptr;
    QComboBox* cbKeyAccess_ = nullptr;
    QLabel* lbCaps_ = nullptr;
    QLabel* lbNum_ = nullptr;
    QLabel* lbKeyAccess_ = nullptr;
};

}  // namespace zt
