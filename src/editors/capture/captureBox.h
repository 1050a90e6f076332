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

// An item's box: a rectangle whose corners are rounded as quarters of an 8 by 8 circle, in the
// frame colour, the inside filled (nothing for Qt::NoBrush). The corners are set pixel by
// pixel with lines and points, which costs what a plain rectangle costs: a view holds
// thousands of items, and QPainter's rounded rectangle took three times as long to repaint
// them (and draws its corners unevenly without antialiasing). A box too small for its corners
// is a plain rectangle.
void DrawRoundedBox(QPainter& canvas, const QRect& box, const QColor& frame, const QBrush& fill);

// Fills the inside of a box with the hatching of items that the edit keeps but cannot change.
void HatchReadOnly(QPainter& canvas, const QRect& box);

// An item's text, laid out once (when first drawn) and drawn cheaply as often as the item is
// painted.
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
