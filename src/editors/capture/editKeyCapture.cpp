/*
 * Implements the key macro edits. TCustomKeyCaptureEdit turns captured key events into items. In
 * simple mode a key other than a modifier becomes a Click on press and its release is ignored. In
 * advanced mode, or for modifiers, down and up items are inserted, and a release right after its
 * own press turns that item into a click. TKeyCaptureEdit ties this to a PS2 capture: gaining the
 * focus points OnKey at the edit and starts the capture, losing it or destruction stops it. Typing
 * never edits, so items come only from the capture and the pop-up menu's pick lists. BeforeChange
 * recomputes modifier marks over all key items.
 */
#include "editKeyCapture.h"

#include <QCursor>
#include <QMenu>
#include <vector>

#include "base/sharedstrings.h"
#include "captureBox.h"
#include "captureTexts.h"
#include "keyCaptureItem.h"
#include "keyCaptureMarks.h"
#include "ps2Capture.h"
#include "model/KeyConsts.h"

namespace zt {
namespace {

std::vector<PickLine> KeyNameLines() {
    std::vector<PickLine> lines;
    // Lines run from 1 to kKeyCount, each carrying its key number, which Pick returns.
    for (int key = 1; key <= kKeyCount; ++key) {
        lines.push_back({QString::fromUtf8(KeyName(key)), key});
    }
    return lines;
}

std::vector<PickLine> Set1CodeLines() {
    std::vector<PickLine> lines;
    for (int record = 1; record <= kSet1RecordCount; ++record) {
        lines.push_back({Set1CodeText(record), record});
    }
    return lines;
}

}  // namespace

TCustomKeyCaptureEdit::TCustomKeyCaptureEdit(QWidget* parent) : TCaptureEdit(parent) {}

SequenceElementFactory TCustomKeyCaptureEdit::Factory() const {
    const bool offersSet1Codes = !hideSet1Code_;
    // The flag is copied by value, so a factory keeps the setting of the moment Factory was
    // called.
    return [offersSet1Codes](const TKeySeqElement& element) {
        return MakeKeyCaptureItem(element, offersSet1Codes);
    };
}

TKeyCaptureEditItem* TCustomKeyCaptureEdit::GetItem(int index) const {
    return dynamic_cast<TKeyCaptureEditItem*>(GetElement(index));
}

void TCustomKeyCaptureEdit::AddCodeItem(std::uint8_t number) {
    InsertElement(MakeKeyCaptureNumberItem(number, hexCodes_));
    FireChange();
}

void TCustomKeyCaptureEdit::InsertKeyItem(ElementKind kind, int key) {
    InsertElement(Factory()({kind, key}));
}

bool TCustomKeyCaptureEdit::KeyCaptured(int key, bool down) {
    // An unknown key is ignored; true keeps the capture running.
    if (!IsKeyNumber(key)) {
        return true;
    }
    // Fullness is read before anything is inserted.
    const bool full = IsFull();
    if (!advancedMode_ && !IsModifierKey(key)) {
        // Simple mode: a press is a click, a release nothing.
        if (!down) {
            return true;
        }
        if (full) {
            // False reports the full edit to the capture, with nothing inserted.
            return false;
        }
        InsertKeyItem(ElementKind::Click, key);
        FireChange();
        return true;
    }
    TKeyCaptureEditItem* before = GetItem(CaretPos() - 1);
    // Turning the previous item into a click adds no item, so it is done even in a full edit. With
    // Shift down just before the caret, a Shift release makes it one Click.
    if (!down && before != nullptr && !before->IsReadOnly() &&
        before->ItemKind() == ElementKind::KeyDown && before->Value() == key) {
        // Pressed and released with nothing between: a click.
        before->MakeClick();
    } else if (full) {
        return false;
    } else {
        InsertKeyItem(down ? ElementKind::KeyDown : ElementKind::KeyUp, key);
    }
    FireChange();
    return true;
}

TKeyCaptureEdit::TKeyCaptureEdit(QWidget* parent, TPS2_Capture* capture)
    : TCustomKeyCaptureEdit(parent), capture_(capture) {
    ShowFocused(false);
    SetScrollBars(2);
    // The menu's commands at the limit tell what the capture tells when typing reaches it.
    SetOnFull([this] {
        if (capture_ != nullptr) {
            capture_->TellFull();
        }
    });
}

TKeyCaptureEdit::~TKeyCaptureEdit() {
    // Nothing more reaches an edit that is going away, not even a release held back.
    if (capturing_) {
        capture_->OnKey = nullptr;
    }
    StopCapture();
}

void TKeyCaptureEdit::StartCapture() {
    if (capture_ == nullptr) {
        return;
    }
    // Only one edit at a time receives keys: the one that started the capture last.
    capture_->OnKey = [this](int key, bool down) { return KeyCaptured(key, down); };
    capture_->Start();
    capturing_ = true;
}

void TKeyCaptureEdit::StopCapture() {
    if (!capturing_) {
        return;
    }
    // Stop runs while OnKey still points here and only then is OnKey cleared, so a release held
    // back by the capture is delivered to this edit.
    capturing_ = false;
    // A release the capture still holds back belongs to this edit.
    capture_->Stop();
    capture_->OnKey = nullptr;
}

void TKeyCaptureEdit::GetDownUpSequences(TKeySequence& down, TKeySequence& up) const {
    up.Clear();
    GetSequence(down);
    // After merging, a lone click of a key is split: down gets KeyDown and up gets KeyUp for that
    // key. Any other sequence leaves up empty.
    down.MergeClicks();
    if (down.Count() == 1 && down.GetElement(0).Kind == ElementKind::Click) {
        const std::int32_t key = down.GetElement(0).Value;
        down.Clear();
        down.Add(ElementKind::KeyDown, key);
        up.Add(ElementKind::KeyUp, key);
    }
}

void TKeyCaptureEdit::ToggleAdvancedMode() {
    if (onToggleAdvancedMode_) {
        onToggleAdvancedMode_();
    }
}

int TKeyCaptureEdit::Pick(const std::vector<PickLine>& lines) {
    // A picker set on the edit replaces the selection list.
    return picker_ ? picker_(lines) : ShowSelectionList(lines, this);
}

void TKeyCaptureEdit::InsertKeyFromList(ElementKind kind) {
    // A full edit says so before the user picks anything.
    if (!TakesOneMore()) {
        return;
    }
    const int key = Pick(KeyNameLines());
    // Any result that IsKeyNumber rejects inserts nothing and reports no change.
    if (IsKeyNumber(key)) {
        InsertKeyItem(kind, key);
        FireChange();
    }
}

void TKeyCaptureEdit::InsertSet1CodeFromList() {
    if (!TakesOneMore()) {
        return;
    }
    const int record = Pick(Set1CodeLines());
    if (IsSet1Record(record)) {
        InsertElement(Factory()({ElementKind::Set1Code, record}));
        FireChange();
    }
}

std::unique_ptr<QMenu> TKeyCaptureEdit::CreateMenu() {
    auto menu = std::make_unique<QMenu>(this);
    AddEditingCommands(*menu);
    QAction* advanced = menu->addAction(CaptureTextOf(CaptureText::AdvancedEditMode), this,
                                        [this] { ToggleAdvancedMode(); });
    advanced->setCheckable(true);
    advanced->setChecked(AdvancedMode());
    // The entry is hidden when advanced mode is not allowed; its check mark follows AdvancedMode.
    advanced->setVisible(AdvancedModeAllowed());

    QMenu* insert = menu->addMenu(CaptureTextOf(CaptureText::Insert));
    insert->addAction(CaptureTextOf(CaptureText::DownCode), this,
                      [this] { InsertKeyFromList(ElementKind::KeyDown); });
    insert->addAction(CaptureTextOf(CaptureText::UpCode), this,
                      [this] { InsertKeyFromList(ElementKind::KeyUp); });
    insert->addAction(CaptureTextOf(CaptureText::ClickCode), this,
                      [this] { InsertKeyFromList(ElementKind::Click); });
    // The set-1 entry is hidden when set-1 codes are hidden.
    insert->addAction(QStringLiteral("PS2 Set1 Code"), this, [this] { InsertSet1CodeFromList(); })
        ->setVisible(!HideSet1Code());
    AddPauseMenu(*insert);
    return menu;
}

void TKeyCaptureEdit::DoKeyPress(std::uint8_t& key) {
    key = 0;  // typing never edits: keys come through the capture
}

void TKeyCaptureEdit::DoKeyDown(int& key, Qt::KeyboardModifiers /*shift*/) {
    // Every key, navigation keys included, is consumed: the caret is not moved from the keyboard.
    key = 0;
}

void TKeyCaptureEdit::DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x,
                                int y) {
    if (button == Qt::RightButton) {
        PopupMenuAt(x, y);
    }
}

void TKeyCaptureEdit::BeforeChange() {
    // Only key items are collected, in parallel with their elements, so marks[i] belongs to
    // items[i].
    std::vector<TKeyCaptureEditItem*> items;
    std::vector<TKeySeqElement> elements;
    for (int index = 0; index < GetElementCount(); ++index) {
        if (TKeyCaptureEditItem* item = GetItem(index)) {
            items.push_back(item);
            elements.push_back(item->SequenceElement());
        }
    }
    // The marks are computed over the whole sequence at once, one per element, and handed back by
    // position.
    const std::vector<ModifierMarks> marks = ComputeModifierMarks(elements);
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->SetMarks(marks[i]);
    }
}

void TKeyCaptureEdit::DoEnter() {
    ShowFocused(true);
    // Gaining the focus starts the capture for this edit.
    StartCapture();
}

void TKeyCaptureEdit::DoExit() {
    ShowFocused(false);
    StopCapture();
}

}  // namespace zt
