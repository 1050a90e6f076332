/*
 * Draws the label windows' tool-button pictures with QPainter on a 16-unit grid. Picture clears a
 * pixmap, scales the painter by size / 16, and hands it to Draw, which picks the helper for the
 * icon. The helpers share one painter, and some call others (Setup calls Printer), so each sets
 * its own pen and brush before drawing. Coordinates ending in .5 put 1-unit lines on pixel centres
 * at 16 pixels. LabelToolPicture puts a 16-pixel and a 32-pixel picture into one QIcon, so Qt can
 * pick the sharper one for the size it needs.
 */
#include "labels/labelToolIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zt {
namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 250);
const QColor kAccent(30, 90, 170);

// Draws on a 16 x 16 grid whatever the pixmap's size.
void Letter(QPainter& painter, const QString& letter, bool bold, bool italic, bool underline,
            const QRectF& box) {
    QFont font(QStringLiteral("DejaVu Serif"));
    // In grid units, so it grows with the painter's scale in a 32-pixel picture.
    font.setPixelSize(13);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(box, Qt::AlignCenter, letter);
}

// Four rules of widths 12, 8, 12 and 6 at y 3.5, 6.5, 9.5 and 12.5. Left rules start at x 2, right
// rules end at 14, and centred rules are centred on 8: width 8 runs from 4 to 12.
void Lines(QPainter& painter, Qt::Alignment alignment) {
    painter.setPen(QPen(kInk, 1.5));
    const int widths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const double width = widths[i];
        double left = 2;
        if (alignment == Qt::AlignRight) {
            left = 14 - width;
        } else if (alignment == Qt::AlignHCenter) {
            left = 8 - width / 2;
        }
        const double y = 3.5 + i * 3;
        painter.drawLine(QPointF(left, y), QPointF(left + width, y));
    }
}

// A curve from (4, 7) arching over to (13, 11), with a filled arrowhead at its start.
void UndoArrow(QPainter& painter) {
    painter.setPen(QPen(kAccent, 1.8, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arc;
    arc.moveTo(4, 7);
    arc.cubicTo(8, 3, 14, 5, 13, 11);
    painter.drawPath(arc);
    painter.setBrush(kAccent);
    // The head is filled without an outline, so its tip stays sharp.
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF({QPointF(1.5, 4), QPointF(6.5, 4.5), QPointF(3, 9.5)}));
}

void Printer(QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(4.5, 1.5, 7, 5));  // paper going in
    painter.setBrush(QColor(150, 150, 150));
    painter.drawRect(QRectF(1.5, 6.5, 13, 6));  // body
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(4.5, 10.5, 7, 4));  // paper coming out
    painter.setPen(QPen(kAccent, 1));
    painter.drawPoint(QPointF(12.5, 8.5));
}

void Magnifier(QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kPaper);
    painter.drawRect(QRectF(1.5, 1.5, 9, 12));
    painter.setPen(QPen(kAccent, 1.6));
    painter.setBrush(QColor(200, 225, 250));
    painter.drawEllipse(QPointF(8.5, 8.5), 3.2, 3.2);
    painter.drawLine(QPointF(10.8, 10.8), QPointF(14.5, 14.5));
}

// The printer with a ring drawn over its lower right corner.
void Setup(QPainter& painter) {
    Printer(painter);
    painter.setPen(QPen(kAccent, 1.6));
    painter.setBrush(kPaper);
    painter.drawEllipse(QPointF(11.5, 11.5), 3, 3);
    painter.drawPoint(QPointF(11.5, 11.5));
}

void Card(QPainter& painter, const QColor& fill, double inset) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(fill);
    // The inset shrinks all four sides. With inset 1, the card is 11 by 8 units at (2.5, 2.5),
    // leaving room for a colour bar below.
    painter.drawRoundedRect(QRectF(1.5 + inset, 1.5 + inset, 13 - 2 * inset, 10 - 2 * inset), 2.5,
                            2.5);
}

void Params(QPainter& painter) {
    Card(painter, kPaper, 0);
    painter.setPen(QPen(kAccent, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(4, 3.5, 8, 6), 2, 2);
    painter.setPen(QPen(kInk, 1.2));
    painter.drawLine(QPointF(2, 14), QPointF(14, 14));
    painter.setBrush(kAccent);
    painter.drawEllipse(QPointF(9, 14), 1.6, 1.6);
}

// Fills the bottom four rows without an outline, so the bar shows the colour exactly.
void ColourBar(QPainter& painter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(QRectF(0, 12, 16, 4));
}

void Draw(QPainter& painter, LabelToolIcon icon, const QColor& colour) {
    switch (icon) {
        case LabelToolIcon::Bold:
            Letter(painter, QStringLiteral("B"), true, false, false, QRectF(0, 0, 16, 16));
            break;
        case LabelToolIcon::Italic:
            Letter(painter, QStringLiteral("I"), false, true, false, QRectF(0, 0, 16, 16));
            break;
        case LabelToolIcon::Underline:
            Letter(painter, QStringLiteral("U"), false, false, true, QRectF(0, 0, 16, 16));
            break;
        case LabelToolIcon::AlignLeft:
            Lines(painter, Qt::AlignLeft);
            break;
        case LabelToolIcon::AlignCentre:
            Lines(painter, Qt::AlignHCenter);
            break;
        case LabelToolIcon::AlignRight:
            Lines(painter, Qt::AlignRight);
            break;
        case LabelToolIcon::Undo:
            UndoArrow(painter);
            break;
        case LabelToolIcon::TextColour:
            // A box 13 high starting at -1 lifts the letter clear of the colour bar.
            Letter(painter, QStringLiteral("A"), true, false, false, QRectF(0, -1, 16, 13));
            ColourBar(painter, colour);
            break;
        case LabelToolIcon::Background:
            Card(painter, kPaper, 1);
            ColourBar(painter, colour);
            break;
        case LabelToolIcon::Print:
            Printer(painter);
            break;
        case LabelToolIcon::PrintSetup:
            Setup(painter);
            break;
        case LabelToolIcon::Preview:
            Magnifier(painter);
            break;
        case LabelToolIcon::LabelParams:
            Params(painter);
            break;
    }
}

QPixmap Picture(LabelToolIcon icon, const QColor& colour, int size) {
    QPixmap pixmap(size, size);
    // Transparent, so only the drawn shapes show on the button.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(size / 16.0, size / 16.0);
    Draw(painter, icon, colour);
    return pixmap;
}

}  // namespace

QIcon LabelToolPicture(LabelToolIcon icon, const QColor& colour) {
    QIcon picture(Picture(icon, colour, 16));
    picture.addPixmap(Picture(icon, colour, 32));
    return picture;
}

}  // namespace zt
