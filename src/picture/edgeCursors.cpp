#include "picture/edgeCursors.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace zt {
namespace {

constexpr int kSquare = 17;
constexpr int kArrowHalf = 5;  // the shaft reaches this far either side of the middle
const QColor kFrame(0, 0, 128);
const QColor kArrow(0, 128, 0);

}  // namespace

QImage DrawEdgeCursor(const TEdgeCursor& cursor) {
    QImage image(kEdgeCursorSide, kEdgeCursorSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The square stands where the hot spot is: at the image's side or corner.
    const int left = std::clamp(cursor.HotX - kSquare / 2, 0, kEdgeCursorSide - kSquare);
    const int top = std::clamp(cursor.HotY - kSquare / 2, 0, kEdgeCursorSide - kSquare);
    QPainter painter(&image);
    painter.setPen(kFrame);
    painter.setBrush(Qt::white);
    painter.drawRect(left, top, kSquare - 1, kSquare - 1);

    const QPoint middle(left + kSquare / 2, top + kSquare / 2);
    const QPoint step(cursor.ArrowX, cursor.ArrowY);
    const QPoint tip = middle + step * kArrowHalf;
    painter.setPen(QPen(kArrow, 2));
    painter.drawLine(middle - step * kArrowHalf, tip);
    // The head: two barbs turned 135 degrees either side of the arrow's direction.
    const QPoint barbA(-cursor.ArrowX - cursor.ArrowY, cursor.ArrowX - cursor.ArrowY);
    const QPoint barbB(-cursor.ArrowX + cursor.ArrowY, -cursor.ArrowX - cursor.ArrowY);
    const int barb = (cursor.ArrowX != 0 && cursor.ArrowY != 0) ? 3 : 4;
    painter.setPen(Qt::NoPen);
    painter.setBrush(kArrow);
    painter.drawPolygon(QPolygon({tip + step, tip + barbA * barb, tip + barbB * barb}));
    return image;
}

}  // namespace zt
