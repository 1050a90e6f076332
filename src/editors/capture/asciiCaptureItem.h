#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "captureBox.h"
#include "editSequence.h"

namespace zt {

// How AddCharItem is told the kind of a byte's item.
inline constexpr int kKindFromByte = -1;  // the byte decides: a character or a raw byte
inline constexpr int kKindDecimal = 255;  // a character item showing the byte in decimal

// What the item of a byte is: its macro element and its text. A byte that shows as a
// character of Windows-1251 (and Backspace, Enter and Space, by name) is a character; control
// bytes, DEL and the one byte that has no character in the code page are raw bytes shown in
// hexadecimal. A given kind of 5 (character) or 8 (raw byte) is kept; 8 always shows in
// hexadecimal.
struct AsciiItemForm {
    TKeySeqElement Element;
    QString Text;
};
AsciiItemForm AsciiItemOf(std::uint8_t byte, int kind);

// One box of a character macro edit: a character, a raw byte (blue frame) or a pause; a raw
// byte of which only the first hexadecimal digit was typed shows "0x" that digit and "?" in
// red. Elements the edit cannot show are kept, hatched.
class TAsciiCaptureEditItem : public TSequenceEditElement {
  public:
    TAsciiCaptureEditItem(TKeySeqElement element, const QString& text, bool readOnly = false);

    // A raw byte whose second hexadecimal digit is still to come.
    static std::unique_ptr<TAsciiCaptureEditItem> FirstHexDigit(int digit);

    void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const override;

    ElementKind ItemKind() const { return SequenceElement().Kind; }
    std::int32_t Value() const { return SequenceElement().Value; }
    const QString& Text() const { return text_.Text(); }
    bool Incomplete() const { return incomplete_; }
    // The second hexadecimal digit of an incomplete raw byte completes it.
    void SetLowDigit(int digit);

  private:
    void Measure();

    CaptureItemText text_;
    bool incomplete_ = false;
};

// The item of a macro element as the character edits show it: characters and raw bytes of
// 0..255 and pauses of 0..255 tenths; anything else read-only, so that it is kept.
std::unique_ptr<TSequenceEditElement> MakeAsciiCaptureItem(const TKeySeqElement& element);

}  // namespace zt
