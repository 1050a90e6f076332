/*
 * Sizes, draws and builds the boxes of the key macro edits. An item's width comes from its text,
 * its padding and its marked sides, and Measure runs again, followed by Changed, whenever marks or
 * arrow change. Paint draws a red rectangle for an editable set-1 code or else a rounded box,
 * hatched when read-only, then the side marks, the arrow and the text. The two factories choose an
 * item's text, arrow and read-only state from the macro element's kind and value.
 */
#include "keyCaptureItem.h"

#include <QPainter>
#include <QPolygon>
#include <array>

#include "captureTexts.h"
#include "model/KeyConsts.h"

namespace zt {
namespace {

// The box is 22 pixels high and starts one pixel below the item's top.
constexpr int kBoxHeight = 22;
// Text and arrow inside the box.
constexpr int kTextLeft = 4;
constexpr int kTextTop = 4;
// An arrow moves the text 5 pixels right; the padding is 14 with an arrow and 9 without, since
// Measure subtracts kArrowSpace.
constexpr int kArrowSpace = 5;
constexpr int kPaddingWithArrow = 14;

// Frame of an editable set-1 code item when it is not selected.
const QColor kSet1Frame{255, 0, 0};

// A mark is a bar 4 pixels wide and 6 high: dark top and bottom rows, middle rows next to
// them, light rows in the middle.
constexpr int kMarkWidth = 4;
// At most three bars of 6 pixels, 18 in all, fit inside the 22-pixel box.
constexpr int kMarkHeight = 6;
struct MarkColours {
    std::uint8_t mark;
    QColor dark, middle, light;
};
// In the order the bars stack from the top.
const std::array<MarkColours, 3> kMarkColours = {{
    {kMarkShift, QColor(0, 128, 0), QColor(42, 193, 42), QColor(27, 231, 27)},
    {kMarkAlt, QColor(0, 0, 255), QColor(70, 70, 254), QColor(143, 143, 253)},
    {kMarkCtrl, QColor(255, 0, 0), QColor(255, 60, 0), QColor(255, 132, 0)},
}};

// For example, Shift and Ctrl marks (4 | 2) give 2 bars.
int BarCount(std::uint8_t marks) {
    int count = 0;
    for (const MarkColours& colours : kMarkColours) {
        count += (marks & colours.mark) != 0 ? 1 : 0;
    }
    return count;
}

bool IsKeyEventKind(ElementKind kind) {
    return kind == ElementKind::KeyDown || kind == ElementKind::KeyUp || kind == ElementKind::Click;
}

// Clicks and all other kinds get no arrow.
TKeyCaptureEditItem::Arrow ArrowOf(ElementKind kind) {
    switch (kind) {
        case ElementKind::KeyDown:
            return TKeyCaptureEditItem::Arrow::Down;
        case ElementKind::KeyUp:
            return TKeyCaptureEditItem::Arrow::Up;
        default:
            return TKeyCaptureEditItem::Arrow::None;
    }
}

}  // namespace

TKeyCaptureEditItem::TKeyCaptureEditItem(TKeySeqElement element, const QString& text, Arrow arrow,
                                         bool readOnly)
    : TSequenceEditElement(element, readOnly), text_(text), arrow_(arrow) {
    Height = kCaptureItemHeight;
    Measure();
}

void TKeyCaptureEditItem::Measure() {
    // Example: text 30 wide with a down arrow and left marks only gives 30 + 14 + 1 = 45; a pause
    // with text 30 and no marks gives 30 + 14 - 5 = 39.
    Width = text_.Width() + kPaddingWithArrow - (arrow_ == Arrow::None ? kArrowSpace : 0) +
            (marks_.Left != 0 ? 1 : 0) + (marks_.Right != 0 ? 1 : 0);
}

void TKeyCaptureEditItem::SetMarks(const ModifierMarks& marks) {
    // The comparison covers both sides and both colours, so a colour change alone also remeasures
    // and repaints.
    if (marks == marks_) {
        return;
    }
    marks_ = marks;
    Measure();
    Changed();
}

void TKeyCaptureEditItem::MakeClick() {
    // Read-only items and anything but a key down keep their element and their arrow.
    if (IsReadOnly() || ItemKind() != ElementKind::KeyDown) {
        return;
    }
    SetSequenceElement({ElementKind::Click, Value()});
    arrow_ = Arrow::None;
    Measure();
    Changed();
}

void TKeyCaptureEditItem::Paint(QPainter& canvas, int x, bool selected, int y,
                                double /*scale*/) const {
    const int top = y + 1;
    // With left marks the box starts one pixel in; the 4-pixel bars painted at x cover its left
    // edge.
    const int left = x + (marks_.Left != 0 ? 1 : 0);
    // Example: Width 45 with left marks only gives a box 43 wide from x + 1, leaving the last
    // column for nothing but the right bars.
    const int boxWidth = Width - 1 - (marks_.Left != 0 ? 1 : 0) - (marks_.Right != 0 ? 1 : 0);
    const QColor frame =
        selected ? SelectedTextColor() : (IsReadOnly() ? QColor(Qt::gray) : QColor(marks_.Frame));
    const QColor textColour =
        selected ? SelectedTextColor() : (IsReadOnly() ? QColor(Qt::gray) : QColor(marks_.Text));
    // Selected items stand on the highlight that the paragraph has filled in.
    const QBrush fill = selected ? QBrush(Qt::NoBrush) : QBrush(Qt::white);

    // A read-only set-1 code takes the other branch and is drawn as a hatched rounded box.
    if (ItemKind() == ElementKind::Set1Code && !IsReadOnly()) {
        const QRect box(left + 1, top, boxWidth - 1, kBoxHeight);
        if (!selected) {
            canvas.fillRect(box, fill);
        }
        canvas.setPen(selected ? frame : kSet1Frame);
        // Shrunk by one because drawRect with a one-pixel pen reaches one pixel past the
        // rectangle's right and bottom.
        canvas.drawRect(box.adjusted(0, 0, -1, -1));
    } else {
        const QRect box(left, top, boxWidth, kBoxHeight);
        DrawRoundedBox(canvas, box, frame, fill);
        if (IsReadOnly() && !selected) {
            HatchReadOnly(canvas, box);
        }
    }
    // Right marks sit in the item's last 4 columns; PaintMarks returns at once for a side with no
    // marks.
    PaintMarks(canvas, x, top, marks_.Left);
    PaintMarks(canvas, x + Width - kMarkWidth, top, marks_.Right);

    int textLeft = left + kTextLeft;
    if (arrow_ != Arrow::None) {
        PaintArrow(canvas, left, top, frame);
        textLeft += kArrowSpace;
    }
    text_.Draw(canvas, textLeft, top + kTextTop, textColour);
}

void TKeyCaptureEditItem::PaintMarks(QPainter& canvas, int x, int top, std::uint8_t marks) const {
    if (marks == 0) {
        return;
    }
    // The bars are centred in the box: two bars start at top + (22 - 12) / 2 = top + 5 and end at
    // top + 16.
    int barTop = top + (kBoxHeight - kMarkHeight * BarCount(marks)) / 2;
    for (const MarkColours& colours : kMarkColours) {
        if ((marks & colours.mark) == 0) {
            continue;
        }
        canvas.fillRect(x, barTop, kMarkWidth, 1, colours.dark);
        canvas.fillRect(x, barTop + 1, kMarkWidth, 1, colours.middle);
        canvas.fillRect(x, barTop + 2, kMarkWidth, 2, colours.light);
        canvas.fillRect(x, barTop + 4, kMarkWidth, 1, colours.middle);
        canvas.fillRect(x, barTop + 5, kMarkWidth, 1, colours.dark);
        barTop += kMarkHeight;
    }
}

void TKeyCaptureEditItem::PaintArrow(QPainter& canvas, int left, int top,
                                     const QColor& colour) const {
    canvas.setPen(colour);
    canvas.setBrush(colour);
    // Shaft at column left + 5 from row 4 to 18; a down arrow's head has its base at row 13 and
    // tip at 18, an up arrow's its base at 9 and tip at 4.
    canvas.drawLine(left + 5, top + 4, left + 5, top + 18);
    const bool down = arrow_ == Arrow::Down;
    const int baseY = down ? top + 13 : top + 9;
    const int tipY = down ? top + 18 : top + 4;
    const QPoint head[] = {{left + 3, baseY}, {left + 5, tipY}, {left + 7, baseY}};
    canvas.drawPolygon(head, 3);
    // The brush is cleared so that later drawing with this painter is not filled.
    canvas.setBrush(Qt::NoBrush);
}

std::unique_ptr<TSequenceEditElement> MakeKeyCaptureItem(const TKeySeqElement& element,
                                                         bool offersSet1Codes) {
    using Arrow = TKeyCaptureEditItem::Arrow;
    if (IsKeyEventKind(element.Kind) && IsKeyNumber(element.Value)) {
        return std::make_unique<TKeyCaptureEditItem>(
            element, QString::fromUtf8(KeyName(element.Value)), ArrowOf(element.Kind));
    }
    // Pause values count tenths; negative or too long pauses fall through to read-only.
    if (element.Kind == ElementKind::Pause && element.Value >= 0 &&
        element.Value <= kLargestShownPause) {
        return std::make_unique<TKeyCaptureEditItem>(element, PauseText(element.Value),
                                                     Arrow::None);
    }
    if (element.Kind == ElementKind::Set1Code && IsSet1Record(element.Value)) {
        // Where set-1 codes are not offered (they would be sent as nothing) they are kept.
        return std::make_unique<TKeyCaptureEditItem>(element, Set1CodeText(element.Value),
                                                     Arrow::None, !offersSet1Codes);
    }
    // For example, a key event whose value is no key number is kept read-only with its own text.
    return std::make_unique<TKeyCaptureEditItem>(element, ReadOnlyElementText(element), Arrow::None,
                                                 true);
}

std::unique_ptr<TKeyCaptureEditItem> MakeKeyCaptureNumberItem(std::uint8_t number, bool hex) {
    // Decimal is padded to two digits: 7 shows "07", 200 shows "200".
    const QString text =
        hex ? HexByteText(number) : QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    // The value is always 0, so the number lives only in the text; the element read back is a
    // set-1 code of 0.
    return std::make_unique<TKeyCaptureEditItem>(TKeySeqElement{ElementKind::Set1Code, 0}, text,
                                                 TKeyCaptureEditItem::Arrow::None);
}

}  // namespace zt
