/*
 * Implements the character macro edits. TCustomAsciiCaptureEdit turns bytes into items and accepts
 * captured bytes while there is room. TAsciiCaptureEdit adds keyboard editing: DoKeyDown sees Qt
 * key codes and handles navigation, Delete and Ctrl plus hexadecimal digits, where a raw byte is
 * built over two key presses. DoKeyPress then inserts the typed byte. Each handler sets the key to
 * 0 once it has acted on it. FeedCaptureIntoFocusedEdit connects an RS232 capture's OnByte to
 * whichever edit its callback names when each byte arrives.
 */
#include "editAsciiCapture.h"

#include <QMenu>

#include "rs232Capture.h"

namespace zt {
namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kEscape = 0x1B;

// Qt numbers the keys that type a character by that character; the other keys lie above.
constexpr int kFirstSpecialQtKey = 0x01000000;

// The hexadecimal digit a key stands for with Ctrl held; -1 for any other key.
int HexDigitOf(int key) {
    // Qt gives letter keys their upper-case codes, so A to F map to 10 to 15 with or without
    // Shift: Key_C gives 12.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return key - Qt::Key_0;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_F) {
        return 10 + (key - Qt::Key_A);
    }
    return -1;
}

}  // namespace

TCustomAsciiCaptureEdit::TCustomAsciiCaptureEdit(QWidget* parent) : TCaptureEdit(parent) {}

SequenceElementFactory TCustomAsciiCaptureEdit::Factory() const {
    // The plain MakeAsciiCaptureItem function serves as the factory; it needs no state from the
    // edit.
    return MakeAsciiCaptureItem;
}

TAsciiCaptureEditItem* TCustomAsciiCaptureEdit::GetItem(int index) const {
    // The cast gives null for the paragraph break and for any element that is not a character
    // item.
    return dynamic_cast<TAsciiCaptureEditItem*>(GetElement(index));
}

void TCustomAsciiCaptureEdit::AddCharItem(std::uint8_t byte, int kind) {
    // Checks no room and fires no change; its callers do both.
    const AsciiItemForm form = AsciiItemOf(byte, kind);
    InsertElement(std::make_unique<TAsciiCaptureEditItem>(form.Element, form.Text));
}

bool TCustomAsciiCaptureEdit::AddCapturedByte(std::uint8_t byte) {
    // Capture input bypasses TakesOneMore, so a full edit tells the user nothing here. The false
    // result reaches the capture through OnByte.
    if (IsFull()) {
        return false;
    }
    AddCharItem(byte);
    return true;
}

TAsciiCaptureEdit::TAsciiCaptureEdit(QWidget* parent) : TCustomAsciiCaptureEdit(parent) {
    // The edit starts with the unfocused colour until DoEnter.
    ShowFocused(false);
    SetScrollBars(2);
}

std::unique_ptr<QMenu> TAsciiCaptureEdit::CreateMenu() {
    std::unique_ptr<QMenu> menu = TCustomAsciiCaptureEdit::CreateMenu();
    AddPauseMenu(*menu);
    return menu;
}

bool TAsciiCaptureEdit::MoveOrDelete(int key, bool extend, bool control) {
    switch (key) {
        case Qt::Key_PageUp:
            // Ctrl+PageUp and Ctrl+Home both go to the start of the text; likewise PageDown and
            // End go to the end.
            control ? MoveTextStart(extend) : MovePageUp(extend);
            return true;
        case Qt::Key_PageDown:
            control ? MoveTextEnd(extend) : MovePageDown(extend);
            return true;
        case Qt::Key_Home:
            control ? MoveTextStart(extend) : MoveLineStart(extend);
            return true;
        case Qt::Key_End:
            control ? MoveTextEnd(extend) : MoveLineEnd(extend);
            return true;
        case Qt::Key_Left:
            MoveLeft(extend);
            return true;
        case Qt::Key_Right:
            MoveRight(extend);
            return true;
        case Qt::Key_Up:
            MoveUp(extend);
            return true;
        case Qt::Key_Down:
            MoveDown(extend);
            return true;
        case Qt::Key_Delete:
            // Backspace types an item of its own, so Ctrl+Delete is the backward delete. The
            // change is reported even if nothing was deleted.
            control ? DeleteBack() : DeleteForward();
            FireChange();
            return true;
        default:
            return false;
    }
}

void TAsciiCaptureEdit::DoKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const bool control = (shift & Qt::ControlModifier) != 0;
    if (MoveOrDelete(key, (shift & Qt::ShiftModifier) != 0, control)) {
        // Key 0 tells the caller the key was used.
        key = 0;
        return;
    }
    // With Ctrl, a key that types a character is a hexadecimal digit or nothing; keys that
    // type none are left to the window.
    if (control && key < kFirstSpecialQtKey) {
        // A character key that is not a hexadecimal digit, such as Ctrl+G, is swallowed without
        // effect.
        if (const int digit = HexDigitOf(key); digit >= 0) {
            EnterHexDigit(digit);
        }
        key = 0;
    }
}

void TAsciiCaptureEdit::EnterHexDigit(int digit) {
    // At caret 0 the index is -1 and GetItem gives null, so a new byte is started. Ctrl+3 then
    // Ctrl+F makes one item: 3 first, completed as 0x3F.
    TAsciiCaptureEditItem* before = GetItem(CaretPos() - 1);
    if (before != nullptr && before->Incomplete()) {
        before->SetLowDigit(digit);
        FireChange();
    } else {
        // InsertByUser checks room and reports the change.
        InsertByUser(TAsciiCaptureEditItem::FirstHexDigit(digit));
    }
}

void TAsciiCaptureEdit::DoKeyPress(std::uint8_t& key) {
    // Tab moves the focus and Escape belongs to the dialog: a raw byte 09 or 1B is typed
    // with Ctrl as two hexadecimal digits.
    if (key == kTab || key == kEscape) {
        // The key is left nonzero, so Tab and Escape go on to the window.
        return;
    }
    const std::uint8_t typed = key;
    key = 0;
    // When the edit is full, TakesOneMore tells the user and the typed byte is dropped; the key is
    // already consumed.
    if (TakesOneMore()) {
        AddCharItem(typed);
        FireChange();
    }
}

void TAsciiCaptureEdit::DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x,
                                  int y) {
    if (button == Qt::RightButton) {
        PopupMenuAt(x, y);
    }
}

void TAsciiCaptureEdit::AfterChange() {
    // Changes made by the base edit are reported like the edit's own.
    FireChange();
}

void TAsciiCaptureEdit::DoEnter() {
    ShowFocused(true);
}

void TAsciiCaptureEdit::DoExit() {
    ShowFocused(false);
}

void FeedCaptureIntoFocusedEdit(TRS232_Capture& capture,
                                std::function<TCustomAsciiCaptureEdit*()> focusedEdit) {
    // The lambda owns the callback and asks it again for every byte, so the byte follows the focus
    // as it moves between edits.
    capture.OnByte = [focusedEdit = std::move(focusedEdit)](std::uint8_t byte) {
        TCustomAsciiCaptureEdit* edit = focusedEdit();
        // With no edit the byte is dropped and true keeps the capture running; a full edit returns
        // false.
        return edit == nullptr || edit->AddCapturedByte(byte);
    };
}

}  // namespace zt
