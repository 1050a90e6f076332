/*
 * Implements the PS/2 and USB key editor form on top of TCustomKeyEditor. The constructor installs
 * two key-capture edits and three settings lists; choosing an item in a list writes its index into
 * the layer through WriteLayer. Loading keys picks simple or advanced mode, then ShowMacros fills
 * the edits, and ReadMacros reads them back. advanced_ decides both ways whether the edits hold
 * separate down and up sequences or one combined macro.
 */
#include "PSUSB_KeyEditor.h"

#include <QComboBox>
#include <QLabel>

#include "base/sharedstrings.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/editKeyCapture.h"
#include "keyEditorTexts.h"
#include "model/ContentManagement.h"

namespace zt {
namespace {

QStringList LockActionItems() {
    // The combo index is cast straight to LockAction, so this item order must follow that enum's
    // values.
    return {SharedCaption(Shared::DontChange), SharedCaption(Shared::ForceOn),
            SharedCaption(Shared::ForceOff)};
}

TKeyCaptureEdit* NewMacroEdit(TPS2_Capture* capture) {
    // Both edits bind the single capture the constructor was given.
    auto* edit = new TKeyCaptureEdit(nullptr, capture);
    edit->SetAdvancedModeAllowed(true);
    return edit;
}

// The editor's own macros are normalised as a keyboard's, whatever the model: characters
// become clicks.
const TAbstractContentManager* MacroManager() {
    return &ZEPTKeysContentManager();
}

constexpr int kKeyTypeCount = 12;

}  // namespace

TfrmPSUSB_KeyEditor::TfrmPSUSB_KeyEditor(TEditorContext& context, TPS2_Capture* capture,
                                         QWidget* parent)
    : TCustomKeyEditor(context, kKeyTypeCount, parent) {
    // Down edit first, up edit second. KeyDownEdit and KeyUpEdit cast the base's edits back to
    // TKeyCaptureEdit without a check, which holds because of this call.
    InstallEdits(NewMacroEdit(capture), NewMacroEdit(capture));
    // The menu command of either edit switches the mode of the whole form.
    KeyDownEdit().SetOnToggleAdvancedMode([this] { ToggleAdvancedMode(); });
    KeyUpEdit().SetOnToggleAdvancedMode([this] { ToggleAdvancedMode(); });

    cbCaps_ =
        AddSettingsList(3, KeyEditorTextOf(KeyEditorText::CapsLock), LockActionItems(), &lbCaps_);
    // activated is emitted only for a user's choice, not for programmatic index changes, so
    // showing a layer's values does not write them back.
    connect(cbCaps_, &QComboBox::activated, this, [this](int index) {
        WriteLayer(
            [index](TKeyLayer& layer) { layer.CapsAction = static_cast<LockAction>(index); });
    });
    cbNum_ =
        AddSettingsList(4, KeyEditorTextOf(KeyEditorText::NumLock), LockActionItems(), &lbNum_);
    connect(cbNum_, &QComboBox::activated, this, [this](int index) {
        WriteLayer([index](TKeyLayer& layer) { layer.NumAction = static_cast<LockAction>(index); });
    });
    cbKeyAccess_ =
        AddSettingsList(5, SharedCaption(Shared::AccessLevel),
                        {SharedCaption(Shared::FreeAccess), SharedCaption(Shared::UserGroup),
                         SharedCaption(Shared::Admin), SharedCaption(Shared::Supervisor)},
                        &lbKeyAccess_);
    connect(cbKeyAccess_, &QComboBox::activated, this, [this](int index) {
        // The access level is stored as the plain index: 0 for free access up to 3 for supervisor,
        // in the items' order.
        WriteLayer([index](TKeyLayer& layer) { layer.AccessLevel = index; });
    });
    // Starts in simple mode, with the up edit hidden and the down edit stretched.
    SetMode(false);
}

TKeyCaptureEdit& TfrmPSUSB_KeyEditor::KeyDownEdit() const {
    return static_cast<TKeyCaptureEdit&>(DownEdit());
}

TKeyCaptureEdit& TfrmPSUSB_KeyEditor::KeyUpEdit() const {
    return static_cast<TKeyCaptureEdit&>(UpEdit());
}

void TfrmPSUSB_KeyEditor::ShowLockControls(bool shown) {
    // Each pointer is cast to QWidget* so the initializer list has a single element type.
    for (QWidget* control : {static_cast<QWidget*>(cbCaps_), static_cast<QWidget*>(lbCaps_),
                             static_cast<QWidget*>(cbNum_), static_cast<QWidget*>(lbNum_)}) {
        control->setVisible(shown);
    }
}

void TfrmPSUSB_KeyEditor::ShowAccessLevel(bool shown) {
    cbKeyAccess_->setVisible(shown);
    lbKeyAccess_->setVisible(shown);
}

void TfrmPSUSB_KeyEditor::SetSet1CodesOffered(bool offered) {
    KeyDownEdit().SetHideSet1Code(!offered);
    KeyUpEdit().SetHideSet1Code(!offered);
}

void TfrmPSUSB_KeyEditor::EnableMacroControls(bool enabled) {
    // Only the lock boxes follow this flag; the access box keeps its state.
    cbCaps_->setEnabled(enabled);
    cbNum_->setEnabled(enabled);
}

void TfrmPSUSB_KeyEditor::LoadLayerSettings(const TLayerSettingsView& view) {
    ShowValue(*cbCaps_, view.CapsAction);
    ShowValue(*cbNum_, view.NumAction);
    ShowValue(*cbKeyAccess_, view.AccessLevel);
}

void TfrmPSUSB_KeyEditor::LoadMacros(std::span<const TSelectedKey> keys) {
    // The mode is set before ShowMacros, which reads advanced_. A layer opens in advanced mode
    // only when LayerNeedsAdvancedMode reports that simple mode cannot show it.
    SetMode(LayerNeedsAdvancedMode(keys, Layer()));
    ShowMacros();
}

void TfrmPSUSB_KeyEditor::ShowMacros() {
    const RefreshScope refreshing(*this);
    TKeySequence down(MacroManager());
    TKeySequence up(MacroManager());
    // Gathers the selected keys' down and up macros for the current layer into sequences built
    // with the keyboard manager.
    CommonLayerMacros(Keys(), Layer(), down, up);
    if (advanced_) {
        KeyDownEdit().SetSequence(down);
        KeyUpEdit().SetSequence(up);
        return;
    }
    TKeySequence macro;
    // In simple mode, down and up are combined into one macro shown in the down edit, and the
    // hidden up edit is emptied.
    SimpleModeMacro(down, up, MacroManager(), macro);
    KeyDownEdit().SetSequence(macro);
    KeyUpEdit().SetSequence(TKeySequence());
}

void TfrmPSUSB_KeyEditor::SetMode(bool advanced) {
    advanced_ = advanced;
    KeyUpEdit().setVisible(advanced);
    lbUp_->setVisible(advanced);
    // In simple mode, the down edit reaches down to where the up edit would end, taking over its
    // room.
    const int height = advanced ? kEditHeight : kUpEditTop + kEditHeight - kDownEditTop;
    KeyDownEdit().setGeometry(kEditLeft, kDownEditTop, kEditWidth, height);
    KeyDownEdit().SetAdvancedMode(advanced);
    KeyUpEdit().SetAdvancedMode(advanced);
}

void TfrmPSUSB_KeyEditor::ToggleAdvancedMode() {
    if (!advanced_) {
        // Entering advanced mode always succeeds; ShowMacros then reloads the edits from the keys'
        // macros.
        SetMode(true);
        ShowMacros();
        return;
    }
    TKeySequence down;
    TKeySequence up;
    ReadMacros(down, up);
    // Clicks are merged before the check. If SimpleModeCanShow refuses, the form stays in advanced
    // mode and the command changes nothing.
    down.MergeClicks();
    up.MergeClicks();
    if (SimpleModeCanShow(down, up)) {
        SetMode(false);
        ShowMacros();
    }
}

void TfrmPSUSB_KeyEditor::ReadMacros(TKeySequence& down, TKeySequence& up) const {
    // Both sequences are reset with the keyboard manager before filling, so callers get them built
    // like the form's own.
    down = TKeySequence(MacroManager());
    up = TKeySequence(MacroManager());
    if (advanced_) {
        KeyDownEdit().GetSequence(down);
        KeyUpEdit().GetSequence(up);
        return;
    }
    // In simple mode, the one edit splits its combined macro back into a down and an up sequence.
    KeyDownEdit().GetDownUpSequences(down, up);
}

}  // namespace zt
