#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <memory>

#include "captureBox.h"
#include "editSequence.h"
#include "keyCaptureMarks.h"

namespace zt {

// One box of a key macro edit: a key going down (down arrow), a key going up (up arrow), a key
// click, a pause, a set-1 code (a red rectangle), or an element the edit keeps but cannot show
// (hatched). Marks on its sides show which modifier keys the macro holds there.
class TKeyCaptureEditItem : public TSequenceEditElement {
  public:
    enum class Arrow : std::uint8_t { None = 0, Down = 1, Up = 2 };

    TKeyCaptureEditItem(TKeySeqElement element, const QString& text, Arrow arrow,
                        bool readOnly = false);

    void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const override;

    ElementKind ItemKind() const { return SequenceElement().Kind; }
    std::int32_t Value() const { return SequenceElement().Value; }
    const QString& Text() const { return text_.Text(); }
    Arrow GetArrow() const { return arrow_; }
    const ModifierMarks& Marks() const { return marks_; }

    // The marks and colours that the macro around the item gives it; the item is measured
    // and painted again only when they changed.
    void SetMarks(const ModifierMarks& marks);
    // A key down becomes a click of the same key: its key up followed directly.
    void MakeClick();

  private:
    void Measure();
    void PaintMarks(QPainter& canvas, int x, int top, std::uint8_t marks) const;
    void PaintArrow(QPainter& canvas, int left, int top, const QColor& colour) const;

    CaptureItemText text_;
    Arrow arrow_;
    ModifierMarks marks_{0, 0, kItemFrameGrey, kItemTextBlack};
};

// The item of a macro element as the key capture edits show it: key events of keys 1..143,
// pauses of 0..255 tenths and set-1 codes 1..248 (where set-1 codes are offered) as items;
// anything else read-only, so that it is kept.
std::unique_ptr<TSequenceEditElement> MakeKeyCaptureItem(const TKeySeqElement& element,
                                                         bool offersSet1Codes);

// A number shown as a set-1 code item of value 0: decimal with at least two digits, or "0x"
// and two hexadecimal digits (the keyboard test's raw bytes).
std::unique_ptr<TKeyCaptureEditItem> MakeKeyCaptureNumberItem(std::uint8_t number, bool hex);

}  // namespace zt
