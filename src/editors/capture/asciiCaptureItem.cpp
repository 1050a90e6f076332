/*
 * Turns macro elements into the boxes of a character macro edit and paints them. AsciiItemOf picks
 * a byte's element kind and text, MakeAsciiCaptureItem sends each element to it, to a pause box or
 * to a read-only box, and TAsciiCaptureEditItem keeps the text, sizes its width from it and draws
 * the framed box. A raw byte typed one hexadecimal digit at a time starts as FirstHexDigit and is
 * completed by SetLowDigit.
 */
#include "asciiCaptureItem.h"

#include <QPainter>

#include "captureTexts.h"

namespace zt {
namespace {

constexpr int kPadding = 9;
constexpr int kBoxHeight = 22;
constexpr int kTextLeft = 4;
constexpr int kTextTop = 5;

const QColor kRawByteFrame{0, 0, 255};
const QColor kIncompleteText{255, 0, 0};

constexpr std::uint8_t kBackSpace = 0x08;
constexpr std::uint8_t kEnter = 0x0D;
constexpr std::uint8_t kSpace = 0x20;
constexpr std::uint8_t kDelete = 0x7F;
// The one byte that Windows-1251 leaves without a character.
constexpr std::uint8_t kUnassigned = 0x98;
// Characters of the code page that draw nothing: shown in hexadecimal.
constexpr std::uint8_t kNoBreakSpace = 0xA0;
constexpr std::uint8_t kSoftHyphen = 0xAD;

bool IsNamedKeyByte(std::uint8_t byte) {
    return byte == kBackSpace || byte == kEnter || byte == kSpace;
}

bool IsCharacter(std::uint8_t byte) {
    // Bytes below Space other than Backspace and Enter, DEL and the unassigned byte are not
    // characters, so 0x09 and 0x7F become raw bytes.
    return IsNamedKeyByte(byte) || (byte > kSpace && byte != kDelete && byte != kUnassigned);
}

bool DrawsNothing(std::uint8_t byte) {
    return byte == kNoBreakSpace || byte == kSoftHyphen;
}

bool IsByte(std::int32_t value) {
    return value >= 0 && value <= 0xFF;
}

}  // namespace

AsciiItemForm AsciiItemOf(std::uint8_t byte, int kind) {
    // A raw-byte kind always shows hexadecimal, whatever the byte.
    if (kind == static_cast<int>(ElementKind::RawByte)) {
        return {{ElementKind::RawByte, byte}, HexByteText(byte)};
    }
    // Decimal text is padded to two digits: byte 7 shows "07", byte 200 shows "200".
    if (kind == kKindDecimal) {
        return {{ElementKind::Character, byte},
                QStringLiteral("%1").arg(byte, 2, 10, QLatin1Char('0'))};
    }
    const bool character = IsCharacter(byte);
    // A character that draws nothing, such as the no-break space, keeps its character kind but
    // shows in hexadecimal so that its box is not blank.
    const QString text = character && !DrawsNothing(byte) ? CharacterText(byte) : HexByteText(byte);
    ElementKind elementKind = character ? ElementKind::Character : ElementKind::RawByte;
    // A given kind other than kKindFromByte replaces the one the byte would pick, while the text
    // still follows the byte.
    if (kind != kKindFromByte) {
        elementKind = static_cast<ElementKind>(kind);
    }
    return {{elementKind, byte}, text};
}

TAsciiCaptureEditItem::TAsciiCaptureEditItem(TKeySeqElement element, const QString& text,
                                             bool readOnly)
    : TSequenceEditElement(element, readOnly), text_(text) {
    Height = kCaptureItemHeight;
    Measure();
}

std::unique_ptr<TAsciiCaptureEditItem> TAsciiCaptureEditItem::FirstHexDigit(int digit) {
    // The first digit becomes the high nibble: digit 0xA gives value 160 and the text "0xA?".
    auto item = std::make_unique<TAsciiCaptureEditItem>(
        TKeySeqElement{ElementKind::RawByte, digit * 16},
        QStringLiteral("0x") + QString::number(digit, 16).toUpper() + QLatin1Char('?'));
    item->incomplete_ = true;
    return item;
}

void TAsciiCaptureEditItem::Measure() {
    Width = text_.Width() + kPadding;
}

void TAsciiCaptureEditItem::SetLowDigit(int digit) {
    if (!incomplete_) {
        return;
    }
    // Continuing that example, digit 3 gives (160 & 0xF0) + 3 = 163, shown as 0xA3; an item that
    // is already complete ignores further digits.
    const std::int32_t value = (Value() & 0xF0) + (digit & 0x0F);
    SetSequenceElement({ElementKind::RawByte, value});
    text_ = CaptureItemText(HexByteText(static_cast<std::uint8_t>(value)));
    incomplete_ = false;
    // The new text can change the width, so it is measured before Changed is signalled.
    Measure();
    Changed();
}

void TAsciiCaptureEditItem::Paint(QPainter& canvas, int x, bool selected, int y,
                                  double /*scale*/) const {
    const QRect box(x, y + 1, Width - 1, kBoxHeight);
    // Gray for read-only overrides the kind and incomplete colours, and the selection colour
    // overrides all of them.
    QColor frame = ItemKind() == ElementKind::RawByte ? kRawByteFrame : QColor(Qt::black);
    QColor text = incomplete_ ? kIncompleteText : QColor(Qt::black);
    if (IsReadOnly()) {
        frame = text = Qt::gray;
    }
    if (selected) {
        frame = text = SelectedTextColor();
    }
    // Selected boxes are left unfilled and unhatched.
    DrawRoundedBox(canvas, box, frame, selected ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
    if (IsReadOnly() && !selected) {
        HatchReadOnly(canvas, box);
    }
    text_.Draw(canvas, x + kTextLeft, y + kTextTop, text);
}

std::unique_ptr<TSequenceEditElement> MakeAsciiCaptureItem(const TKeySeqElement& element) {
    const bool byteKind =
        element.Kind == ElementKind::Character || element.Kind == ElementKind::RawByte;
    // Values outside 0..255 would not fit the byte cast, so they fall through to the read-only box
    // and are kept unchanged.
    if (byteKind && IsByte(element.Value)) {
        const AsciiItemForm form =
            AsciiItemOf(static_cast<std::uint8_t>(element.Value), static_cast<int>(element.Kind));
        return std::make_unique<TAsciiCaptureEditItem>(form.Element, form.Text);
    }
    if (element.Kind == ElementKind::Pause && element.Value >= 0 &&
        element.Value <= kLargestShownPause) {
        return std::make_unique<TAsciiCaptureEditItem>(element, PauseText(element.Value));
    }
    return std::make_unique<TAsciiCaptureEditItem>(element, ReadOnlyElementText(element), true);
}

}  // namespace zt
