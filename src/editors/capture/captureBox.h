#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QStaticText>
#include <QString>

class QPainter;

namespace zt {

// What the items of the capture edits share: their font, their boxes and their text.

// Times New Roman, 14 pixels high (fontconfig gives its metric twin where it is missing).
const QFont& CaptureItemFont();

// The height of every capture item and of the capture edits' paragraph breaks.
inline constexpr int kCaptureItemHeight = 23;

// A box whose corners are cut by one pixel, drawn with eight lines: it costs what a plain
// rectangle costs and reads as a rounded box, which a view of thousands of items can afford.
// The fill (none for Qt::NoBrush) covers the inside of the frame.
void DrawCutCornerBox(QPainter& canvas, const QRect& box, const QColor& frame, const QBrush& fill);

// Fills the inside of a box with the hatching of items that the edit keeps but cannot change.
void HatchReadOnly(QPainter& canvas, const QRect& box);

// An item's text, laid out once and drawn cheaply as often as the item is painted.
class CaptureItemText {
  public:
    explicit CaptureItemText(const QString& text = {});

    const QString& Text() const { return text_; }
    int Width() const { return width_; }
    // Draws the text with its top-left corner at (x, y).
    void Draw(QPainter& canvas, int x, int y, const QColor& colour) const;

  private:
    QString text_;
    QStaticText laidOut_;
    int width_ = 0;
};

}  // namespace zt
