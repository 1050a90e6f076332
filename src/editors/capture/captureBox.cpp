#include "captureBox.h"

#include <QFontMetrics>
#include <QPainter>

#include "picture/boundedCache.h"

namespace zt {
namespace {

// How far a rounded corner reaches along each edge.
constexpr int kCornerSize = 4;

}  // namespace

const QFont& CaptureItemFont() {
    static const QFont font = [] {
        QFont made(QStringLiteral("Times New Roman"));
        made.setPixelSize(14);
        return made;
    }();
    return font;
}

void DrawRoundedBox(QPainter& canvas, const QRect& box, const QColor& frame, const QBrush& fill) {
    const int left = box.left();
    const int top = box.top();
    const int right = box.right();
    const int bottom = box.bottom();
    if (box.width() < 2 * kCornerSize || box.height() < 2 * kCornerSize) {
        if (fill.style() != Qt::NoBrush) {
            canvas.fillRect(box.adjusted(1, 1, -1, -1), fill);
        }
        canvas.setPen(frame);
        canvas.setBrush(Qt::NoBrush);
        canvas.drawRect(box.adjusted(0, 0, -1, -1));
        return;
    }
    if (fill.style() != Qt::NoBrush) {
        // Inside the arcs: rows 1 and 2 from each end are shorter.
        canvas.fillRect(QRect(QPoint(left + 1, top + 3), QPoint(right - 1, bottom - 3)), fill);
        canvas.fillRect(QRect(QPoint(left + 3, top + 1), QPoint(right - 3, top + 1)), fill);
        canvas.fillRect(QRect(QPoint(left + 2, top + 2), QPoint(right - 2, top + 2)), fill);
        canvas.fillRect(QRect(QPoint(left + 2, bottom - 2), QPoint(right - 2, bottom - 2)), fill);
        canvas.fillRect(QRect(QPoint(left + 3, bottom - 1), QPoint(right - 3, bottom - 1)), fill);
    }
    canvas.setPen(frame);
    const QLine edges[] = {{left + 3, top, right - 3, top},
                           {left + 3, bottom, right - 3, bottom},
                           {left, top + 3, left, bottom - 3},
                           {right, top + 3, right, bottom - 3}};
    canvas.drawLines(edges, 4);
    // Each arc of the circle's quarter: two pixels on the second row, one on the third.
    const QPoint arcs[] = {
        {left + 1, top + 1},     {left + 2, top + 1},     {left + 1, top + 2},
        {right - 1, top + 1},    {right - 2, top + 1},    {right - 1, top + 2},
        {left + 1, bottom - 1},  {left + 2, bottom - 1},  {left + 1, bottom - 2},
        {right - 1, bottom - 1}, {right - 2, bottom - 1}, {right - 1, bottom - 2}};
    canvas.drawPoints(arcs, 12);
}

void HatchReadOnly(QPainter& canvas, const QRect& box) {
    canvas.fillRect(box.adjusted(1, 1, -1, -1), QBrush(Qt::lightGray, Qt::BDiagPattern));
}

CaptureItemText::CaptureItemText(const QString& text) : text_(text), laidOut_(text) {
    // A macro of thousands of items shows a few hundred texts (key names, pauses, codes): each
    // width is measured once, and each item's text is laid out when it is first drawn, which
    // Draw's font and the view's plain translation leave as a layout made here would be.
    static TBoundedCache<QString, int> widths(4096);
    laidOut_.setTextFormat(Qt::PlainText);
    width_ = widths.GetOrMake(
        text, [&text] { return QFontMetrics(CaptureItemFont()).horizontalAdvance(text); });
}

void CaptureItemText::Draw(QPainter& canvas, int x, int y, const QColor& colour) const {
    canvas.setFont(CaptureItemFont());
    canvas.setPen(colour);
    canvas.drawStaticText(x, y, laidOut_);
}

}  // namespace zt
