#pragma once

#include <QWidget>
#include <array>
#include <vector>

#include "keyEditorLogic.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace zt {

class TCaptureEdit;
class TEditorContext;

// What both key editors share: a stay-on-top tool window that edits the keys selected in the
// active project window and writes every change at once into all of them, marking that project
// modified. It shows the caption, the key type, the layer, the down and up macros, the click
// and autorepeat of the layer; where the selected keys differ, a list shows no item, the
// autorepeat box shows the grayed state and the macro edits are empty. It reloads whenever
// the selection changes, another project window becomes the active one or a project closes,
// and when it is shown. It takes only the selected keys of the project window that the
// editor context names active (ActiveProjectForm), which a closing project clears: a key of
// another project, or of one that is gone, is never shown nor written.
class TCustomKeyEditor : public QWidget {
    Q_OBJECT
  public:
    // The down edit's place and its designed size.
    static constexpr int kEditLeft = 8;
    static constexpr int kDownEditTop = 90;
    static constexpr int kUpEditTop = 180;
    static constexpr int kEditWidth = 265;
    static constexpr int kEditHeight = 73;

    TCustomKeyEditor(TEditorContext& context, int keyTypeCount, QWidget* parent = nullptr);

    // Loads the selected keys into the controls (only while the form is visible).
    void Reload();
    // The selection changed.
    void SelectionChanged() { Reload(); }
    // Raises the form and gives the down edit the keyboard focus, when the edit is enabled;
    // otherwise the keyboard stays where it is.
    void FocusDownEdit();

    int Layer() const { return layer_; }
    TCaptureEdit& DownEdit() const { return *downEdit_; }
    TCaptureEdit& UpEdit() const { return *upEdit_; }
    QLineEdit& CaptionEdit() const { return *edCaption_; }
    QComboBox& KeyTypeBox() const { return *cbKeyType_; }
    QComboBox& ClickBox() const { return *cbClick_; }
    QCheckBox& AutorepeatBox() const { return *cbAutorepeat_; }
    QRadioButton& LayerButton(int layer) const { return *layerButtons_.at(layer); }
    // The message of a refused input; empty when there is none.
    QString Message() const;

  protected:
    // Places the two sequence edits, made by the form, under their labels.
    void InstallEdits(TCaptureEdit* downEdit, TCaptureEdit* upEdit);
    // Loads the layer's macros of the keys into the edits (Refreshing is set).
    virtual void LoadMacros(std::span<const TSelectedKey> keys) = 0;
    // The down and up macros the edits hold, to be written into the keys.
    virtual void ReadMacros(TKeySequence& down, TKeySequence& up) const = 0;
    // The controls that only a macro key uses, besides the two edits and autorepeat.
    virtual void EnableMacroControls(bool enabled);
    // Loads the form's own settings of the layer (Refreshing is set).
    virtual void LoadLayerSettings(const TLayerSettingsView& view);

    // Whether a load is running: the change handlers then write nothing.
    bool Refreshing() const { return refreshing_; }
    // The selected keys of the active project window, taken anew at every load and write; the
    // form never keeps them.
    std::vector<TSelectedKey> Keys() const;
    // Writes one setting of the layer into every selected key.
    void WriteLayer(const std::function<void(TKeyLayer&)>& write);
    // Writes the edits' macros into the layer of every selected key.
    void WriteMacros();
    // Loads the combo box with the value, or no item when the keys differ or the value has no
    // item.
    static void ShowValue(QComboBox& box, const std::optional<std::int32_t>& value);
    // A list of the settings column at a row: its label and its box.
    QComboBox* AddSettingsList(int row, const QString& label, const QStringList& items,
                               QLabel** labelOut = nullptr);
    // A check box of the settings column at a row, and where it goes.
    QCheckBox* AddSettingsCheck(int row, const QString& text);
    QPoint SettingsCheckPlace(int row) const;
    QLabel* AddLabel(const QString& text, int x, int y);

    void showEvent(QShowEvent* event) override;

    // Sets the flag for as long as it lives.
    class RefreshScope {
      public:
        explicit RefreshScope(TCustomKeyEditor& form) : form_(form), was_(form.refreshing_) {
            form_.refreshing_ = true;
        }
        ~RefreshScope() { form_.refreshing_ = was_; }
        RefreshScope(const RefreshScope&) = delete;
        RefreshScope& operator=(const RefreshScope&) = delete;

      private:
        TCustomKeyEditor& form_;
        bool was_;
    };

    QLabel* lbUp_ = nullptr;

  private:
    void LoadLayer(std::span<const TSelectedKey> keys);
    void SetAllEnabled(bool enabled);
    void SetMacroControlsEnabled(bool enabled);
    void CaptionEdited(const QString& text);
    void KeyTypeChosen(int index);
    void AutorepeatClicked();
    void LayerChosen(int layer);
    void MarkModified(std::span<const TSelectedKey> keys);
    void ShowMessage(const QString& text);

    TEditorContext& context_;
    // The settings column stands right of the edits, further right when the key type's list
    // needs more room for its longest item (the Russian wordings are long).
    int settingsLeft_ = 0;
    int layer_ = 0;
    bool refreshing_ = false;
    // The caption as last loaded or accepted, to go back to when a typed one is refused.
    QString acceptedCaption_;

    QLineEdit* edCaption_ = nullptr;
    QComboBox* cbKeyType_ = nullptr;
    QButtonGroup* layerGroup_ = nullptr;
    std::array<QRadioButton*, kLayerCount> layerButtons_{};
    TCaptureEdit* downEdit_ = nullptr;
    TCaptureEdit* upEdit_ = nullptr;
    QComboBox* cbClick_ = nullptr;
    QCheckBox* cbAutorepeat_ = nullptr;
    QLabel* message_ = nullptr;
    std::vector<QWidget*> controls_;
};

}  // namespace zt
