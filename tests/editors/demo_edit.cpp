/*
 * Implements a small element editor for tests, in which macro elements are drawn as rounded text
 * boxes and typed text is drawn one glyph element per character. DemoEdit's Typing value decides
 * whether a typed byte becomes a box made through Factory() or a glyph. Each typed byte bumps
 * `changes` and calls FireChange(). Navigation keys, deletes and Ctrl commands are handled in
 * DoKeyDown before any key press reaches DoKeyPress. Text() flattens the element list into a
 * string that tests can compare, and right-button releases are collected in menuRequests.
 */
#include "demo_edit.h"

#include <QFontMetrics>
#include <QPainter>

#include "base/cp1251.h"
#include "editors/capture/captureBox.h"

namespace zt::edit_test {
namespace {

// Box height in pixels. In MacroBoxes mode it is also the paragraph break's row height, so a row
// is as tall as the boxes in it.
constexpr int kBoxHeight = 23;

// Read-only elements show their raw "kind:value". A pause value counts tenths of a second, so 15
// becomes "Pause 1,5 s.". Any other character is its low byte read as CP1251 and converted to
// UTF-8.
QString BoxText(const TKeySeqElement& element, bool readOnly) {
    if (readOnly) {
        return QStringLiteral("%1:%2").arg(static_cast<int>(element.Kind)).arg(element.Value);
    }
    if (element.Kind == ElementKind::Pause) {
        return QStringLiteral("Pause %1,%2 s.").arg(element.Value / 10).arg(element.Value % 10);
    }
    if (element.Value == ' ') {
        return QStringLiteral("Space");
    }
    const char byte = static_cast<char>(element.Value);
    return QString::fromStdString(Cp1251ToUtf8(std::string_view(&byte, 1)));
}

}  // namespace

// Members are initialised in declaration order, and Text is declared before text_, so text_ is
// built from the finished string. The extra 10 pixels of width give 5 pixels on each side, which
// matches the x + 5 text offset in Paint.
DemoBoxElement::DemoBoxElement(TKeySeqElement element, bool readOnly, const QFont& font)
    : TSequenceEditElement(element, readOnly),
      Text(BoxText(element, readOnly)),
      font_(font),
      text_(Text) {
    // Plain text shows markup-like characters literally. prepare() lays the text out with the box
    // font now, so text_.size() is ready for centring in Paint.
    text_.setTextFormat(Qt::PlainText);
    text_.prepare(QTransform(), font_);
    Width = QFontMetrics(font_).horizontalAdvance(Text) + 10;
    Height = kBoxHeight;
}


void DemoBoxElement::Paint(QPainter& canvas, int x, bool selected, int y, double /*scale*/) const {
    // One pixel left free for the caret, which stands on the element's left edge.
    const QRect box(x + 1, y + 1, Width - 2, Height - 2);
    // The selection colour wins over the read-only grey, so a selected read-only box looks like
    // any other selected box.
    const QColor frame = selected ? SelectedTextColor() : (IsReadOnly() ? Qt::gray : Qt::black);
    if (selected) {
        // A selected box gets no fill.
        DrawRoundedBox(canvas, box, frame, Qt::NoBrush);
    } else if (IsReadOnly()) {
        // Hatched: the edit keeps it but cannot change it.
        DrawRoundedBox(canvas, box, frame, Qt::white);
        HatchReadOnly(canvas, box);
    } else {
        DrawRoundedBox(canvas, box, frame, Qt::white);
    }
    canvas.setFont(font_);
    canvas.setPen(frame);
    // The text is centred vertically in the full element height. For example, Height 23 and a text
    // height of 15 give an offset of (23 - 15) / 2 = 4.
    canvas.drawStaticText(x + 5, y + (Height - static_cast<int>(text_.size().height())) / 2, text_);
}

// Width comes from the character's own advance, and height and descent come from the font, so
// glyphs of different fonts can share a baseline. A space is marked as a break opportunity.
DemoGlyphElement::DemoGlyphElement(QChar character, const QFont& font, QColor color)
    : Character(character), font_(font), color_(color) {
    const QFontMetrics metrics(font_);
    Width = metrics.horizontalAdvance(character);
    Height = metrics.height();
    Descent = metrics.descent();
    if (character == QLatin1Char(' ')) {
        Kind = EditElementKind::BreakOpportunity;
    }
}

void DemoGlyphElement::Paint(QPainter& canvas, int x, bool selected, int y,
                             double /*scale*/) const {
    // save() and restore() keep this glyph's font and pen from leaking into whatever is painted
    // after it.
    canvas.save();
    canvas.setFont(font_);
    canvas.setPen(selected ? SelectedTextColor() : color_);
    // TextDontClip lets parts of a glyph that reach past its advance width still be drawn.
    canvas.drawText(QRect(x, y, Width, Height), Qt::AlignCenter | Qt::TextDontClip,
                    QString(Character));
    canvas.restore();
}

std::unique_ptr<TSequenceEditElement> MakeDemoBox(const TKeySeqElement& element,
                                                  const QFont& font) {
    // Characters 0x20..0xFF and pauses of 0..15 are editable. Anything else, such as a character
    // 0x0D or a pause of 20, becomes a read-only, hatched box showing "kind:value".
    const bool shown =
        (element.Kind == ElementKind::Character && element.Value >= 0x20 &&
         element.Value <= 0xFF) ||
        (element.Kind == ElementKind::Pause && element.Value >= 0 && element.Value <= 15);
    return std::make_unique<DemoBoxElement>(element, !shown, font);
}

// typing_ is set in the initialiser list before the body runs, so ResetDocument and anything it
// reaches already see the typing mode.
DemoEdit::DemoEdit(Typing typing, QWidget* parent) : TAbstractEdit(parent), typing_(typing) {
    ResetDocument();
}

// In Glyphs mode the break is as tall as a line of the widget font.
std::unique_ptr<TAbstractEditElement> DemoEdit::CreateParagraphBreak() {
    // Macro boxes stand in rows as high as a box.
    return std::make_unique<TParBreakEditElement>(
        3, typing_ == Typing::MacroBoxes ? kBoxHeight : QFontMetrics(font()).height());
}

// The font is captured by value when Factory() is called. Boxes that the returned function makes
// later use that font, even if the widget font changes afterwards.
SequenceElementFactory DemoEdit::Factory() const {
    const QFont boxFont = font();
    return [boxFont](const TKeySeqElement& element) { return MakeDemoBox(element, boxFont); };
}

// Reads the element list back into a key sequence through GetSequence.
TKeySequence DemoEdit::Macro() const {
    TKeySequence macro;
    GetSequence(*this, macro);
    return macro;
}

// UpdateScope groups all inserts into one update. Only '\r' splits a paragraph, so '\n' becomes a
// glyph. Unlike DoKeyPress, this neither counts changes nor fires a change.
void DemoEdit::AddText(const QString& text, const QFont& font, QColor color) {
    UpdateScope update(*this);
    for (const QChar character : text) {
        if (character == QLatin1Char('\r')) {
            SplitParagraph();
        } else {
            InsertElement(std::make_unique<DemoGlyphElement>(character, font, color));
        }
    }
}

// Paragraph breaks are checked before read-only state, so every break shows as '|'. A box adds the
// low byte of its value. toLatin1() gives 0 for a character outside Latin-1. Elements of any other
// type add nothing.
std::string DemoEdit::Text() const {
    std::string text;
    for (int i = 0; i < GetElementCount(); ++i) {
        const TAbstractEditElement* element = GetElement(i);
        if (element->Kind == EditElementKind::ParagraphBreak) {
            text += '|';
        } else if (element->IsReadOnly()) {
            text += '#';
        } else if (const auto* box = dynamic_cast<const DemoBoxElement*>(element)) {
            text += static_cast<char>(box->SequenceElement().Value);
        } else if (const auto* glyph = dynamic_cast<const DemoGlyphElement*>(element)) {
            text += static_cast<char>(glyph->Character.toLatin1());
        }
    }
    return text;
}

// Returns true only for navigation keys. With Ctrl, Home and End jump to the start or end of the
// whole text instead of the current line.
bool DemoEdit::Move(int key, bool extend, bool control) {
    switch (key) {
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
        case Qt::Key_PageUp:
            MovePageUp(extend);
            return true;
        case Qt::Key_PageDown:
            MovePageDown(extend);
            return true;
        case Qt::Key_Home:
            control ? MoveTextStart(extend) : MoveLineStart(extend);
            return true;
        case Qt::Key_End:
            control ? MoveTextEnd(extend) : MoveLineEnd(extend);
            return true;
        default:
            return false;
    }
}

// Ctrl+A selects everything by putting the caret at 0 and the selection length at the element
// count. A paste goes through Factory(), so pasted elements become boxes in the current font. E
// picks centred alignment.
bool DemoEdit::Command(int key) {
    switch (key) {
        case Qt::Key_A:
            SetCaretPos(0);
            SetSelLength(GetElementCount());
            return true;
        case Qt::Key_C:
            CopySequence(*this);
            return true;
        case Qt::Key_X:
            CutSequence(*this);
            return true;
        case Qt::Key_V:
            PasteSequence(*this, Factory());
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
        case Qt::Key_J:
            SetAlignment(ParagraphAlignment::Justify);
            return true;
        default:
            return false;
    }
}

// Order matters: navigation is tried first, then Backspace and Delete, then Ctrl commands. So
// Ctrl+Shift+Left still extends the selection and Ctrl+Backspace still deletes. A handled key is
// set to 0 to report that it was used.
void DemoEdit::DoKeyDown(int& key, Qt::KeyboardModifiers shift) {
    const bool control = (shift & Qt::ControlModifier) != 0;
    bool handled = Move(key, (shift & Qt::ShiftModifier) != 0, control);
    if (!handled && key == Qt::Key_Backspace) {
        DeleteBack();
        handled = true;
    } else if (!handled && key == Qt::Key_Delete) {
        DeleteForward();
        handled = true;
    } else if (!handled && control) {
        handled = Command(key);
    }
    if (handled) {
        key = 0;
    }
}

// 0x0D splits the paragraph. Bytes of 0x20 and above insert one element. In MacroBoxes mode every
// such byte gets an editable box, because MakeDemoBox accepts 0x20..0xFF.
void DemoEdit::DoKeyPress(std::uint8_t& key) {
    if (key == 0x0D) {
        SplitParagraph();
    } else if (key >= 0x20) {
        if (typing_ == Typing::MacroBoxes) {
            InsertElement(Factory()({ElementKind::Character, key}));
        } else {
            const char byte = static_cast<char>(key);
            // In Glyphs mode the byte is read as CP1251, and the first character of the UTF-8
            // result is drawn in the widget font in black.
            const QString text = QString::fromStdString(Cp1251ToUtf8(std::string_view(&byte, 1)));
            InsertElement(std::make_unique<DemoGlyphElement>(text.at(0), font(), Qt::black));
        }
    } else {
        return;  // Backspace, Tab and Escape are keys, not text
    }
    // Only inserted text or a split reaches here: the key is marked used, counted in `changes` and
    // reported through FireChange.
    key = 0;
    ++changes;
    FireChange();
}

// Only the right button is recorded, at the coordinates it arrived with; modifiers are ignored.
void DemoEdit::DoMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x, int y) {
    if (button == Qt::RightButton) {
        menuRequests.emplace_back(x, y);
    }
}

}  // namespace zt::edit_test
