/*
 * Builds and runs the form shared by the key editors. The constructor lays out caption, key type,
 * layer buttons, click and autorepeat at fixed coordinates, and a subclass adds its two sequence
 * edits through InstallEdits. Every load (Reload, then LoadLayer) runs under RefreshScope, so
 * handlers fired by setting control values write nothing back. Each user change fetches the
 * selected keys anew through Keys, writes the one setting into all of them and marks their project
 * modified. The layer buttons choose which layer's click, autorepeat and macros are shown and
 * written.
 */
#include "keyEditorForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "base/cp1251.h"
#include "base/sharedstrings.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/editCapture.h"
#include "files/keyBounds.h"
#include "keyEditorTexts.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

// The settings column on the right of the edits.
constexpr int kSettingsLeft = 285;
constexpr int kSettingsWidth = 180;
constexpr int kSettingsRowHeight = 42;
// The key type's list stands right of its label.
constexpr int kKeyTypeIndent = 92;
// 265 - 92 = 173 pixels: the list fills the edit column to the right of its label.
constexpr int kKeyTypeWidth = TCustomKeyEditor::kEditWidth - kKeyTypeIndent;
// 180 + 73 + 4 = 257, just under the up edit; the form is then 257 + 36 = 293 pixels high.
constexpr int kMessageTop = TCustomKeyEditor::kUpEditTop + TCustomKeyEditor::kEditHeight + 4;
constexpr int kFormHeight = kMessageTop + 36;

// An item's index is the key type written into the keys; count keeps only the leading items, so a
// form with fewer key types drops items from the end.
QStringList KeyTypeItems(int count) {
    QStringList items{SharedCaption(Shared::MacroKey)};
    for (int layer = 0; layer < kLayerCount; ++layer) {
        items << SharedCaption(Shared::ShiftToLayer) + QString::number(layer);
    }
    for (int layer = 0; layer < kLayerCount; ++layer) {
        items << SharedCaption(Shared::LockToLayer) + QString::number(layer);
    }
    items << SharedCaption(Shared::StepLayerUp) << SharedCaption(Shared::StepLayerDown)
          << SharedCaption(Shared::ShiftToFreeAccess);
    return items.mid(0, count);
}

}  // namespace

TCustomKeyEditor::TCustomKeyEditor(TEditorContext& context, int keyTypeCount, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), context_(context) {
    setWindowTitle(SharedCaption(Shared::KeyEditor));
    // A tool window: it never keeps the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    AddLabel(SharedCaption(Shared::KeyCaption), kEditLeft, 4);
    edCaption_ = new QLineEdit(this);
    edCaption_->setGeometry(kEditLeft, 20, kEditWidth, 22);
    // A caption takes one byte a character (CaptionBytes refuses any other): the box holds
    // whole every caption a key may have, and no more.
    edCaption_->setMaxLength(static_cast<int>(kMaxKeyStringBytes));
    connect(edCaption_, &QLineEdit::textEdited, this, &TCustomKeyEditor::CaptionEdited);

    AddLabel(SharedCaption(Shared::KeyType), kEditLeft, 50);
    cbKeyType_ = new QComboBox(this);
    cbKeyType_->addItems(KeyTypeItems(keyTypeCount));
    // The list shows its longest item whole; what it needs beyond its place moves the settings
    // column and widens the form.
    const int keyTypeWidth = std::max(kKeyTypeWidth, cbKeyType_->sizeHint().width());
    cbKeyType_->setGeometry(kEditLeft + kKeyTypeIndent, 46, keyTypeWidth, 24);
    // Example: a list that needs 213 pixels is 40 wider than 173, so the column starts at 325 and
    // the form is 325 + 180 + 8 = 513 wide.
    settingsLeft_ = kSettingsLeft + (keyTypeWidth - kKeyTypeWidth);
    const int formWidth = settingsLeft_ + kSettingsWidth + 8;
    setFixedSize(formWidth, kFormHeight);
    // activated is emitted only for a user's choice, not for setCurrentIndex during a load.
    connect(cbKeyType_, &QComboBox::activated, this, &TCustomKeyEditor::KeyTypeChosen);

    AddLabel(SharedCaption(Shared::OnKeyDown), kEditLeft, kDownEditTop - 16);
    lbUp_ = AddLabel(SharedCaption(Shared::OnKeyUp), kEditLeft, kUpEditTop - 16);

    AddLabel(SharedCaption(Shared::Layer), settingsLeft_, 4);
    layerGroup_ = new QButtonGroup(this);
    // Each button's id is its layer number, which idClicked hands to LayerChosen; the buttons
    // stand 40 pixels apart.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        auto* button = new QRadioButton(QString::number(layer), this);
        button->setGeometry(settingsLeft_ + layer * 40, 20, 40, 22);
        layerGroup_->addButton(button, layer);
        layerButtons_.at(static_cast<std::size_t>(layer)) = button;
        controls_.push_back(button);
    }
    // Matches layer_, which starts at 0.
    layerButtons_[0]->setChecked(true);
    connect(layerGroup_, &QButtonGroup::idClicked, this, &TCustomKeyEditor::LayerChosen);

    cbClick_ =
        AddSettingsList(1, SharedCaption(Shared::Click),
                        {SharedCaption(Shared::ClickNone), SharedCaption(Shared::ClickShort),
                         SharedCaption(Shared::ClickMedium), SharedCaption(Shared::ClickLong)});
    // The list index is cast straight to KeyClick, so the order of the items must follow that
    // enum's values.
    connect(cbClick_, &QComboBox::activated, this, [this](int index) {
        WriteLayer([index](TKeyLayer& layer) { layer.Click = static_cast<KeyClick>(index); });
    });
    cbAutorepeat_ = AddSettingsCheck(2, SharedCaption(Shared::Autorepeat));
    // clicked, unlike a state change, is not emitted when a load sets the check state.
    connect(cbAutorepeat_, &QCheckBox::clicked, this, &TCustomKeyEditor::AutorepeatClicked);

    message_ = new QLabel(this);
    message_->setGeometry(kEditLeft, kMessageTop, formWidth - 2 * kEditLeft, 32);
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00000"));
    message_->hide();

    // controls_ is what SetAllEnabled switches; InstallEdits appends the two sequence edits.
    controls_.insert(controls_.end(), {edCaption_, cbKeyType_, cbClick_, cbAutorepeat_});
}

QLabel* TCustomKeyEditor::AddLabel(const QString& text, int x, int y) {
    auto* label = new QLabel(text, this);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QCheckBox* TCustomKeyEditor::AddSettingsCheck(int row, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->move(SettingsCheckPlace(row));
    box->adjustSize();
    return box;
}

// Example: row 3 lies at y = 10 + 3 * 42 = 136, where the RS form puts its capture box.
QPoint TCustomKeyEditor::SettingsCheckPlace(int row) const {
    return {settingsLeft_, 10 + row * kSettingsRowHeight};
}

QComboBox* TCustomKeyEditor::AddSettingsList(int row, const QString& label,
                                             const QStringList& items, QLabel** labelOut) {
    // Example: row 1 puts the label at y = 46 and the box at 62.
    const int top = 4 + row * kSettingsRowHeight;
    QLabel* caption = AddLabel(label, settingsLeft_, top);
    auto* box = new QComboBox(this);
    box->addItems(items);
    // A list whose longest item needs more room widens the column's right side, and the form.
    const int boxWidth = std::max(kSettingsWidth, box->sizeHint().width());
    box->setGeometry(settingsLeft_, top + 16, boxWidth, 24);
    // The width only ever grows here: a narrower list never shrinks the form.
    setFixedWidth(std::max(width(), settingsLeft_ + boxWidth + 8));
    controls_.push_back(box);
    if (labelOut != nullptr) {
        *labelOut = caption;
    }
    return box;
}

// Must be called in the subclass constructor: Reload, FocusDownEdit and SetMacroControlsEnabled
// dereference both edits. Every change in either edit writes both macros through WriteMacros.
void TCustomKeyEditor::InstallEdits(TCaptureEdit* downEdit, TCaptureEdit* upEdit) {
    downEdit_ = downEdit;
    upEdit_ = upEdit;
    downEdit_->PlaceIn(*this, {kEditLeft, kDownEditTop, kEditWidth, kEditHeight},
                       [this] { WriteMacros(); });
    upEdit_->PlaceIn(*this, {kEditLeft, kUpEditTop, kEditWidth, kEditHeight},
                     [this] { WriteMacros(); });
    controls_.insert(controls_.end(), {downEdit_, upEdit_});
}

QString TCustomKeyEditor::Message() const {
    return message_->isVisible() ? message_->text() : QString();
}

// An empty text also hides the label, so Message reports nothing.
void TCustomKeyEditor::ShowMessage(const QString& text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

std::vector<TSelectedKey> TCustomKeyEditor::Keys() const {
    return SelectedKeys(context_.Selection(), context_.ActiveProjectForm());
}

// The base handler runs first, so isVisible is already true and Reload does not return early.
void TCustomKeyEditor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Reload();
}

void TCustomKeyEditor::FocusDownEdit() {
    // A form with nothing to type into leaves the keyboard to the main window, whose hot keys
    // must keep working after a click that selected nothing.
    if (!downEdit_->isEnabled() || !isVisible()) {
        return;
    }
    raise();
    activateWindow();
    downEdit_->setFocus();
}

void TCustomKeyEditor::Reload() {
    if (!isVisible()) {
        return;
    }
    // Every control set below fires its handler, and the flag makes each handler return without
    // writing.
    const RefreshScope refreshing(*this);
    ShowMessage({});
    const std::vector<TSelectedKey> keys = Keys();
    // With nothing selected, the controls are cleared and all disabled, so nothing can be typed or
    // written.
    if (keys.empty()) {
        edCaption_->clear();
        acceptedCaption_.clear();
        cbAutorepeat_->setTristate(false);
        cbAutorepeat_->setChecked(false);
        downEdit_->SetSequence(TKeySequence());
        upEdit_->SetSequence(TKeySequence());
        SetAllEnabled(false);
        return;
    }
    SetAllEnabled(true);
    // CommonValue gives no value when the keys differ, and the caption then loads empty. Stored
    // captions are CP1251 bytes, converted to UTF-8 for the box.
    const std::optional<std::string> caption = CommonValue<std::string>(
        keys, [](const TContainerAbstractKey& key) { return key.Caption; });
    acceptedCaption_ = QString::fromStdString(Cp1251ToUtf8(caption.value_or(std::string())));
    edCaption_->setText(acceptedCaption_);
    const std::optional<std::int32_t> keyType = CommonValue<std::int32_t>(
        keys, [](const TContainerAbstractKey& key) { return key.KeyType; });
    ShowValue(*cbKeyType_, keyType);
    // When the keys' types differ, the list shows index -1, so the macro controls are disabled.
    SetMacroControlsEnabled(cbKeyType_->currentIndex() == kKeyTypeMacro);
    LoadLayer(keys);
}

void TCustomKeyEditor::LoadLayer(std::span<const TSelectedKey> keys) {
    // Nested inside Reload's scope, this restores the previous flag value, not false, when it
    // ends, so Reload stays protected until it returns.
    const RefreshScope refreshing(*this);
    const TLayerSettingsView view = LayerSettingsOf(keys, layer_);
    ShowValue(*cbClick_, view.Click);
    // Grayed only while the keys differ; a click on the box leaves that state for good.
    cbAutorepeat_->setTristate(!view.AutoRepeat.has_value());
    cbAutorepeat_->setCheckState(!view.AutoRepeat   ? Qt::PartiallyChecked
                                 : *view.AutoRepeat ? Qt::Checked
                                                    : Qt::Unchecked);
    LoadLayerSettings(view);
    LoadMacros(keys);
}

void TCustomKeyEditor::LoadLayerSettings(const TLayerSettingsView& /*view*/) {}

void TCustomKeyEditor::ShowValue(QComboBox& box, const std::optional<std::int32_t>& value) {
    // Example: value 5 in a four-item list, or a negative value, selects -1, which shows no item.
    box.setCurrentIndex(value && *value >= 0 && *value < box.count() ? *value : -1);
}

void TCustomKeyEditor::SetAllEnabled(bool enabled) {
    for (QWidget* control : controls_) {
        control->setEnabled(enabled);
    }
}

void TCustomKeyEditor::SetMacroControlsEnabled(bool enabled) {
    downEdit_->setEnabled(enabled);
    upEdit_->setEnabled(enabled);
    cbAutorepeat_->setEnabled(enabled);
    EnableMacroControls(enabled);
}

void TCustomKeyEditor::EnableMacroControls(bool /*enabled*/) {}

void TCustomKeyEditor::MarkModified(std::span<const TSelectedKey> keys) {
    // The project whose keys changed; all of them belong to the one project the form edits.
    if (keys.empty()) {
        return;
    }
    // Only the first key's project is marked, which covers all of them because every key comes
    // from the one active project window.
    if (TAbstractFormController* project = keys.front().Primitive->Project()) {
        project->SetModified();
    }
}

void TCustomKeyEditor::CaptionEdited(const QString& text) {
    if (refreshing_) {
        return;
    }
    // A refused text puts back the last accepted caption and moves the cursor back one place,
    // never below 0, where it stood before a single typed character.
    const std::optional<std::string> bytes = CaptionBytes(text.toStdString());
    if (!bytes) {
        const int cursor = edCaption_->cursorPosition();
        edCaption_->setText(acceptedCaption_);
        edCaption_->setCursorPosition(std::max(0, cursor - 1));
        ShowMessage(KeyEditorTextOf(KeyEditorText::CaptionRefused));
        return;
    }
    ShowMessage({});
    acceptedCaption_ = text;
    const std::vector<TSelectedKey> keys = Keys();
    WriteToKeys(keys, [&bytes](TContainerAbstractKey& key) { key.Caption = *bytes; });
    for (const TSelectedKey& key : keys) {
        // The caption is drawn on the primitives, so each one is redrawn at once.
        key.Primitive->Repaint();
        key.Primitive->Invalidate();
    }
    MarkModified(keys);
}

void TCustomKeyEditor::KeyTypeChosen(int index) {
    if (refreshing_) {
        return;
    }
    const std::vector<TSelectedKey> keys = Keys();
    WriteToKeys(keys, [index](TContainerAbstractKey& key) { key.KeyType = index; });
    // A type change enables or disables the macro controls at once, without a reload.
    SetMacroControlsEnabled(index == kKeyTypeMacro);
    MarkModified(keys);
}

void TCustomKeyEditor::AutorepeatClicked() {
    if (refreshing_) {
        return;
    }
    // A click leaves the grayed state, so the box toggles only between checked and unchecked from
    // then on.
    cbAutorepeat_->setTristate(false);
    const bool checked = cbAutorepeat_->isChecked();
    WriteLayer([checked](TKeyLayer& layer) { layer.AutoRepeat = checked; });
}

void TCustomKeyEditor::LayerChosen(int layer) {
    // Only a load follows, so this handler needs no refreshing_ check; the form's own settings and
    // macros switch to the new layer.
    layer_ = layer;
    LoadLayer(Keys());
}

void TCustomKeyEditor::WriteLayer(const std::function<void(TKeyLayer&)>& write) {
    if (refreshing_) {
        return;
    }
    const std::vector<TSelectedKey> keys = Keys();
    WriteToLayer(keys, layer_, write);
    MarkModified(keys);
}

void TCustomKeyEditor::WriteMacros() {
    if (refreshing_) {
        return;
    }
    // Both edits are read and both macros written, even when only one edit changed.
    TKeySequence down;
    TKeySequence up;
    ReadMacros(down, up);
    WriteLayer([&down, &up](TKeyLayer& layer) {
        layer.Down.Assign(down);
        layer.Up.Assign(up);
    });
}

}  // namespace zt
