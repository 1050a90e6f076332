#include "picture/bitmap.h"

#include <QPen>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace zt {
namespace {

// 96 dots per inch, so that a font's point size gives the same pixels on every machine.
constexpr int kDotsPerMeter = 3780;

QImage WhiteImage(int width, int height) {
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// The rectangle whose outline covers x1 .. x2 - 1 (Qt outlines one pixel beyond the size).
QRect OutlineRect(int x1, int y1, int x2, int y2) {
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

// Every word wider than the text's room loses its end to an ellipsis.
QString ElideWords(const QString& text, const QFontMetrics& metrics, int width, bool wordBreak) {
    if (!wordBreak) {
        return metrics.elidedText(text, Qt::ElideRight, width);
    }
    QStringList words = text.split(QLatin1Char(' '));
    for (QString& word : words) {
        if (metrics.horizontalAdvance(word) > width) {
            word = metrics.elidedText(word, Qt::ElideRight, width);
        }
    }
    return words.join(QLatin1Char(' '));
}

int QtTextFlags(unsigned flags) {
    int qtFlags = 0;
    if ((flags & kTextCenter) != 0) {
        qtFlags |= Qt::AlignHCenter;
    } else if ((flags & kTextRight) != 0) {
        qtFlags |= Qt::AlignRight;
    } else {
        qtFlags |= Qt::AlignLeft;
    }
    if ((flags & kTextSingleLine) != 0) {
        qtFlags |= Qt::TextSingleLine;
        if ((flags & kTextVCenter) != 0) {
            qtFlags |= Qt::AlignVCenter;
        } else if ((flags & kTextBottom) != 0) {
            qtFlags |= Qt::AlignBottom;
        } else {
            qtFlags |= Qt::AlignTop;
        }
    } else {
        qtFlags |= Qt::AlignTop;
        if ((flags & kTextWordBreak) != 0) {
            qtFlags |= Qt::TextWordWrap;
        }
    }
    return qtFlags;
}

}  // namespace

TBitmap::TBitmap(int width, int height) : image_(WhiteImage(width, height)) {}

void TBitmap::Reset(int width, int height) {
    EndPainting();
    image_ = WhiteImage(width, height);
}

const QImage& TBitmap::Image() {
    EndPainting();
    return image_;
}

QPainter& TBitmap::Painter() {
    if (!painter_.has_value()) {
        painter_.emplace(&image_);
    }
    return *painter_;
}

void TBitmap::EndPainting() {
    painter_.reset();
}

void TBitmap::UsePen(QPainter& painter) const {
    if (Pen.Style == TPenStyle::Clear) {
        painter.setPen(Qt::NoPen);
        return;
    }
    // A flat cap leaves out a line's end point; a width of 1 is one pixel at every scale.
    QPen pen(Pen.Color, Pen.Width <= 1 ? 0 : Pen.Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
}

void TBitmap::UseBrush(QPainter& painter) const {
    if (Brush.Style == TBrushStyle::Clear) {
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setBrush(Brush.Color);
    }
}

void TBitmap::MoveTo(int x, int y) {
    penPosition_ = QPoint(x, y);
}

void TBitmap::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (Pen.Style == TPenStyle::Solid && to != penPosition_) {
        QPainter& painter = Painter();
        UsePen(painter);
        painter.drawLine(penPosition_, to);
    }
    penPosition_ = to;
}

void TBitmap::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    QPainter& painter = Painter();
    if (Pen.Style == TPenStyle::Clear) {
        // Without a pen the filled area is one pixel smaller each way.
        if (Brush.Style == TBrushStyle::Solid) {
            painter.fillRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1), Brush.Color);
        }
        return;
    }
    UsePen(painter);
    UseBrush(painter);
    painter.drawRect(OutlineRect(x1, y1, x2, y2));
}

void TBitmap::FillRect(int x1, int y1, int x2, int y2) {
    if (Brush.Style == TBrushStyle::Clear || x2 <= x1 || y2 <= y1) {
        return;
    }
    Painter().fillRect(QRect(x1, y1, x2 - x1, y2 - y1), Brush.Color);
}

void TBitmap::Polyline(std::span<const QPoint> points) {
    if (points.size() < 2 || Pen.Style == TPenStyle::Clear) {
        return;
    }
    QPainter& painter = Painter();
    UsePen(painter);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    penPosition_ = points.back();
}

void TBitmap::Polygon(std::span<const QPoint> points) {
    if (points.size() < 2) {
        return;
    }
    QPainter& painter = Painter();
    UsePen(painter);
    UseBrush(painter);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void TBitmap::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    QPainter& painter = Painter();
    UsePen(painter);
    UseBrush(painter);
    painter.drawEllipse(OutlineRect(x1, y1, x2, y2));
}

void TBitmap::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    QPainter& painter = Painter();
    UsePen(painter);
    UseBrush(painter);
    painter.drawRoundedRect(OutlineRect(x1, y1, x2, y2), cornerWidth / 2.0, cornerHeight / 2.0);
}

const QFont& TBitmap::CurrentFont() {
    const int size = std::max(Font.Size, 1);
    if (!font_.has_value() || fontName_ != Font.Name || fontSize_ != size) {
        QFont font = Font.Name.isEmpty() ? QFont() : QFont(Font.Name);
        font.setPointSize(size);
        font_ = font;
        fontName_ = Font.Name;
        fontSize_ = size;
    }
    return *font_;
}

void TBitmap::DrawText(const QString& text, const TRect& rect, unsigned flags) {
    if (rect.IsEmpty() || text.isEmpty()) {
        return;
    }
    const QFont& font = CurrentFont();
    QString shown = text;
    if ((flags & kTextWordEllipsis) != 0) {
        const bool wordBreak = (flags & kTextSingleLine) == 0 && (flags & kTextWordBreak) != 0;
        shown = ElideWords(text, QFontMetrics(font, &image_), rect.Width(), wordBreak);
    }
    QPainter& painter = Painter();
    painter.setFont(font);
    painter.setPen(Font.Color);
    // Text outside the rectangle is cut off.
    painter.drawText(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), QtTextFlags(flags),
                     shown);
}

int TBitmap::TextWidth(const QString& text) {
    return QFontMetrics(CurrentFont(), &image_).horizontalAdvance(text);
}

void TBitmap::FloodFill(int x, int y, const QColor& colour, TFloodFillStyle style) {
    if (Brush.Style == TBrushStyle::Clear || !image_.rect().contains(x, y)) {
        return;
    }
    EndPainting();
    const QRgb key = colour.rgb() & 0xFFFFFFu;
    const QRgb fill = Brush.Color.rgb();
    const int width = image_.width();
    const int height = image_.height();
    const auto pixel = [this](int px, int py) -> QRgb& {
        return reinterpret_cast<QRgb*>(image_.scanLine(py))[px];
    };
    const auto fillable = [&](int px, int py) {
        const bool matches = (pixel(px, py) & 0xFFFFFFu) == key;
        return style == TFloodFillStyle::Surface ? matches : !matches;
    };
    // Each pixel is taken at most once, so the fill ends even when the brush has the
    // colour being filled.
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(width) * height, 0);
    const auto seen = [&](int px, int py) -> std::uint8_t& {
        return visited[static_cast<std::size_t>(py) * width + px];
    };
    std::vector<QPoint> pending{QPoint(x, y)};
    while (!pending.empty()) {
        const QPoint start = pending.back();
        pending.pop_back();
        if (seen(start.x(), start.y()) != 0 || !fillable(start.x(), start.y())) {
            continue;
        }
        // Fill the run of the row that holds the point, and queue the rows above and below.
        int left = start.x();
        while (left > 0 && seen(left - 1, start.y()) == 0 && fillable(left - 1, start.y())) {
            --left;
        }
        int right = start.x();
        while (right + 1 < width && seen(right + 1, start.y()) == 0 &&
               fillable(right + 1, start.y())) {
            ++right;
        }
        for (int px = left; px <= right; ++px) {
            seen(px, start.y()) = 1;
            pixel(px, start.y()) = fill;
        }
        // One seed per run of fillable pixels in each neighbouring row.
        for (const int py : {start.y() - 1, start.y() + 1}) {
            if (py < 0 || py >= height) {
                continue;
            }
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool open = seen(px, py) == 0 && fillable(px, py);
                if (open && !inRun) {
                    pending.emplace_back(px, py);
                }
                inRun = open;
            }
        }
    }
}

}  // namespace zt
