#include "captureBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace zt {

const QFont& CaptureItemFont() {
    static const QFont font = [] {
        QFont made(QStringLiteral("Times New Roman"));
        made.setPixelSize(14);
        return made;
    }();
    return font;
}

void DrawCutCornerBox(QPainter& canvas, const QRect& box, const QColor& frame, const QBrush& fill) {
    if (fill.style() != Qt::NoBrush) {
        canvas.fillRect(box.adjusted(1, 1, -1, -1), fill);
    }
    canvas.setPen(frame);
    const int left = box.left();
    const int top = box.top();
    const int right = box.right();
    const int bottom = box.bottom();
    const QLine edges[] = {{left + 2, top, right - 2, top},
                           {left + 2, bottom, right - 2, bottom},
                           {left, top + 2, left, bottom - 2},
                           {right, top + 2, right, bottom - 2},
                           {left + 1, top + 1, left + 1, top + 1},
                           {right - 1, top + 1, right - 1, top + 1},
                           {left + 1, bottom - 1, left + 1, bottom - 1},
                           {right - 1, bottom - 1, right - 1, bottom - 1}};
    canvas.drawLines(edges, 8);
}

void HatchReadOnly(QPainter& canvas, const QRect& box) {
    canvas.fillRect(box.adjusted(1, 1, -1, -1), QBrush(Qt::lightGray, Qt::BDiagPattern));
}

CaptureItemText::CaptureItemText(const QString& text) : text_(text), laidOut_(text) {
    laidOut_.setTextFormat(Qt::PlainText);
    laidOut_.prepare(QTransform(), CaptureItemFont());
    width_ = QFontMetrics(CaptureItemFont()).horizontalAdvance(text_);
}

void CaptureItemText::Draw(QPainter& canvas, int x, int y, const QColor& colour) const {
    canvas.setFont(CaptureItemFont());
    canvas.setPen(colour);
    canvas.drawStaticText(x, y, laidOut_);
}

}  // namespace zt
