/*
 * Implements TLabelEdit, the rich-text editor of one key label, on top of TAbstractEdit. Text,
 * formats and the background colour live in content_, which is built on the font measurer fonts_
 * and makes the elements that typed bytes become. LoadLabel parses a label string into content_,
 * and SaveLabel writes it back. Keys arrive through DoKeyPress and DoKeyDown, which set the key to
 * 0 once they handle it. Undo requests, content changes and selection changes reach the owner only
 * through the OnUndo, OnContentChange and OnSelectionChange callbacks, each skipped when empty.
 */
#include "labels/editLabels.h"

#include "labels/labelColours.h"
#include "labels/labelItem.h"
#include "labels/labelString.h"

namespace zt {
namespace {

// Carriage return: the byte Enter types and the byte a paragraph break is made of.
constexpr std::uint8_t kEnterByte = 0x0D;
// Bytes below this are control characters and type nothing.
constexpr std::uint8_t kFirstCharacter = 0x20;

}  // namespace

TLabelEdit::TLabelEdit(double dotsPerInch, QWidget* parent)
    : TAbstractEdit(parent), fonts_(dotsPerInch), content_(*this, fonts_) {
    // The base made its first paragraph end before this class existed: the document starts
    // again with one of this class's.
    ResetDocument();
    // Until a command says otherwise, text is centred on the key.
    SetAlignment(ParagraphAlignment::Centre);
}

std::unique_ptr<TAbstractEditElement> TLabelEdit::CreateParagraphBreak() {
    // A paragraph break is an item made by content_ from the Enter byte, by the same maker typed
    // characters use.
    return content_.MakeItem(kEnterByte, true);
}

void TLabelEdit::LoadLabel(std::string_view label) {
    // The label is parsed first, so the widget colour can follow the background it loaded.
    content_.Load(ReadKeyLabel(label));
    SetColor(ColorOfLabelValue(content_.Background));
}

std::string TLabelEdit::SaveLabel() const {
    return WriteKeyLabel(content_.Save());
}

void TLabelEdit::ApplyAttributes(unsigned mask, const LabelFormat& values) {
    content_.ApplyAttributes(mask, values);
}

void TLabelEdit::SetFontName(const std::string& name) {
    // The mask names the one field filled here; the other fields of values stay at their defaults.
    LabelFormat values;
    values.FontName = name;
    ApplyAttributes(kApplyFontName, values);
}

void TLabelEdit::SetFontSize(std::int32_t size) {
    LabelFormat values;
    values.FontSize = size;
    ApplyAttributes(kApplyFontSize, values);
}

void TLabelEdit::SetStyle(std::uint8_t style) {
    LabelFormat values;
    values.Style = style;
    ApplyAttributes(kApplyStyle, values);
}

void TLabelEdit::SetTextColor(std::uint32_t color) {
    LabelFormat values;
    values.Color = color;
    ApplyAttributes(kApplyColor, values);
}

void TLabelEdit::ToggleStyle(std::uint8_t bit) {
    // Sets the bit when the current style lacks it and clears it when it has it: Ctrl+B on bold
    // text removes bold.
    content_.SetStyleBit(bit, (GetStyle() & bit) == 0);
}

void TLabelEdit::SetLabelBackground(std::uint32_t color) {
    content_.Background = color;
    SetColor(ColorOfLabelValue(color));
}

// Inside one update scope, the scale is set and the glyphs are remeasured before the page height
// and width are applied, so the page sizes use measures at the new scale.
void TLabelEdit::SetZoom(double scale, std::int32_t pageWidth, std::int32_t pageHeight) {
    const UpdateScope update(*this);
    SetScale(scale);
    content_.Remeasure();
    SetPageHeight(pageHeight);
    SetPageWidth(pageWidth);
}

void TLabelEdit::DoKeyPress(std::uint8_t& key) {
    // Setting key to 0 marks the byte as handled; Enter splits the paragraph, and any byte from
    // 0x20 up is inserted as one item.
    if (key == kEnterByte) {
        SplitParagraph();
        key = 0;
    } else if (key >= kFirstCharacter) {
        InsertElement(content_.MakeItem(key));
        key = 0;
    }
    // Other control characters type nothing; Tab and Escape go on to the dialog.
}

void TLabelEdit::DoKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const bool extend = (shift & Qt::ShiftModifier) != 0;
    const bool control = (shift & Qt::ControlModifier) != 0;
    if (key == Qt::Key_Backspace) {
        // Alt+Backspace asks for undo, as Ctrl+Z does; plain Backspace deletes backwards.
        if ((shift & Qt::AltModifier) != 0) {
            FireUndo();
        } else {
            DeleteBack();
        }
        key = 0;
    } else if (Navigate(key, extend, control)) {
        key = 0;
    } else if (control && Command(key)) {
        // Without Ctrl the letters are typed.
        key = 0;
    }
}

bool TLabelEdit::Navigate(int key, bool extend, bool control) {
    switch (key) {
        case Qt::Key_PageUp:
            MovePageUp(extend);
            return true;
        case Qt::Key_PageDown:
            MovePageDown(extend);
            return true;
        case Qt::Key_Home:
            // Ctrl+Home and Ctrl+End go to the text's ends, while plain Home and End go to the
            // line's ends; Shift extends the selection in each case.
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
            DeleteForward();
            return true;
        default:
            return false;
    }
}

bool TLabelEdit::Command(int key) {
    switch (key) {
        case Qt::Key_A:
            // Select all: the caret goes to 0 and the selection is as long as the element count.
            SetCaretPos(0);
            SetSelLength(GetElementCount());
            return true;
        case Qt::Key_B:
            ToggleStyle(kLabelBold);
            return true;
        case Qt::Key_I:
            ToggleStyle(kLabelItalic);
            return true;
        case Qt::Key_U:
            ToggleStyle(kLabelUnderline);
            return true;
        case Qt::Key_L:
            SetAlignment(ParagraphAlignment::Left);
            return true;
        case Qt::Key_R:
            SetAlignment(ParagraphAlignment::Right);
            return true;
        case Qt::Key_E:
            SetAlignment(ParagraphAlignment::Centre);
            return true;
        case Qt::Key_Z:
            FireUndo();
            return true;
        default:
            return false;
    }
}

void TLabelEdit::FireUndo() {
    // An owner with no undo handler makes Ctrl+Z and Alt+Backspace do nothing.
    if (OnUndo) {
        OnUndo();
    }
}

void TLabelEdit::AfterChange() {
    if (OnContentChange) {
        OnContentChange();
    }
}

void TLabelEdit::SelectionChanged() {
    // The typing format follows the caret first, so that what is told of the selection shows
    // the format that typing goes on in.
    content_.FollowCaret();
    if (OnSelectionChange) {
        OnSelectionChange();
    }
}

}  // namespace zt
