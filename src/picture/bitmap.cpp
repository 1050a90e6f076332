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
    if (image_.width() == std::max(width, 0) && image_.height() == std::max(height, 0)) {
        image_.fill(Qt::white);
        return;
    }
    // Metrics depend on the image's resolution, which a new image has anew.
    font_.reset();
    prepared_.clear();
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
    painterFont_ = nullptr;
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
    if (x2 <= x1 || y2 <= y1 || RoundRectFromCorners(x1, y1, x2, y2, cornerWidth, cornerHeight)) {
        return;
    }
    QPainter& painter = Painter();
    UsePen(painter);
    UseBrush(painter);
    painter.drawRoundedRect(OutlineRect(x1, y1, x2, y2), cornerWidth / 2.0, cornerHeight / 2.0);
}

std::size_t TBitmap::CornerKeyHash::operator()(const CornerKey& key) const {
    return std::hash<std::uint64_t>()((std::uint64_t{key.pen} << 32) ^ key.brush) ^
           std::hash<int>()(key.cornerWidth * 4099 + key.cornerHeight * 2 + (key.filled ? 1 : 0));
}

const QImage& TBitmap::CornerTemplate(int cornerWidth, int cornerHeight, int margin) {
    const bool filled = Brush.Style == TBrushStyle::Solid;
    const CornerKey key{cornerWidth, cornerHeight, Pen.Color.rgb(), filled ? Brush.Color.rgb() : 0,
                        filled};
    const auto found = corners_.find(key);
    if (found != corners_.end()) {
        return found->second;
    }
    constexpr std::size_t kMaxTemplates = 64;
    if (corners_.size() >= kMaxTemplates) {
        corners_.clear();
    }
    // The smallest rounded rectangle with a straight pixel between its corners, drawn on
    // nothing: what lies outside the corners stays as it was where it is copied to.
    const int side = 2 * margin + 1;
    QImage corners(side, side, QImage::Format_ARGB32_Premultiplied);
    corners.fill(Qt::transparent);
    QPainter painter(&corners);
    UsePen(painter);
    UseBrush(painter);
    painter.drawRoundedRect(OutlineRect(0, 0, side, side), cornerWidth / 2.0, cornerHeight / 2.0);
    painter.end();
    return corners_.emplace(key, std::move(corners)).first->second;
}

bool TBitmap::RoundRectFromCorners(int x1, int y1, int x2, int y2, int cornerWidth,
                                   int cornerHeight) {
    if (Pen.Style != TPenStyle::Solid || Pen.Width > 1 || cornerWidth < 0 || cornerHeight < 0 ||
        cornerWidth > 64 || cornerHeight > 64) {
        return false;
    }
    // Pixels from each edge that a corner's curve can reach.
    const int margin = (std::max(cornerWidth, cornerHeight) + 1) / 2 + 2;
    if (x2 - x1 < 2 * margin || y2 - y1 < 2 * margin) {
        return false;
    }
    const QImage& corners = CornerTemplate(cornerWidth, cornerHeight, margin);
    const int side = corners.width();
    QPainter& painter = Painter();
    const int right = x2 - margin;
    const int bottom = y2 - margin;
    painter.drawImage(QPoint(x1, y1), corners, QRect(0, 0, margin, margin));
    painter.drawImage(QPoint(right, y1), corners, QRect(side - margin, 0, margin, margin));
    painter.drawImage(QPoint(x1, bottom), corners, QRect(0, side - margin, margin, margin));
    painter.drawImage(QPoint(right, bottom), corners,
                      QRect(side - margin, side - margin, margin, margin));
    // The straight edges and the inside between the corners.
    if (Brush.Style == TBrushStyle::Solid) {
        painter.fillRect(QRect(x1 + 1, y1 + margin, x2 - x1 - 2, bottom - y1 - margin),
                         Brush.Color);
        painter.fillRect(QRect(x1 + margin, y1 + 1, right - x1 - margin, margin - 1), Brush.Color);
        painter.fillRect(QRect(x1 + margin, bottom, right - x1 - margin, margin - 1), Brush.Color);
    }
    painter.fillRect(QRect(x1 + margin, y1, right - x1 - margin, 1), Pen.Color);
    painter.fillRect(QRect(x1 + margin, y2 - 1, right - x1 - margin, 1), Pen.Color);
    painter.fillRect(QRect(x1, y1 + margin, 1, bottom - y1 - margin), Pen.Color);
    painter.fillRect(QRect(x2 - 1, y1 + margin, 1, bottom - y1 - margin), Pen.Color);
    return true;
}

const TBitmap::MadeFont& TBitmap::CurrentFont() {
    const int size = std::max(Font.Size, 1);
    if (!font_.has_value() || font_->name != Font.Name || font_->size != size) {
        QFont font = Font.Name.isEmpty() ? QFont() : QFont(Font.Name);
        font.setPointSize(size);
        font_.reset();
        painterFont_ = nullptr;
        prepared_.clear();
        font_.emplace(MadeFont{font, QFontMetrics(font, &image_), Font.Name, size});
    }
    return *font_;
}

const TBitmap::PreparedLine& TBitmap::Prepared(const QString& text) {
    const MadeFont& made = CurrentFont();
    const auto found = prepared_.find(text);
    if (found != prepared_.end()) {
        return found->second;
    }
    // Bounded: a picture shows a few hundred different captions at most.
    constexpr std::size_t kMaxPrepared = 1024;
    if (prepared_.size() >= kMaxPrepared) {
        prepared_.clear();
    }
    QStaticText line(text);
    line.setTextFormat(Qt::PlainText);
    line.prepare(QTransform(), made.font);
    return prepared_.emplace(text, PreparedLine{line, made.metrics.horizontalAdvance(text)})
        .first->second;
}

void TBitmap::DrawText(const QString& text, const TRect& rect, unsigned flags) {
    if (rect.IsEmpty() || text.isEmpty()) {
        return;
    }
    const MadeFont& made = CurrentFont();
    const bool singleLine = (flags & kTextSingleLine) != 0;
    const bool wordBreak = !singleLine && (flags & kTextWordBreak) != 0;
    QString shown = text;
    if ((flags & kTextWordEllipsis) != 0 && Prepared(text).width > rect.Width()) {
        shown = ElideWords(text, made.metrics, rect.Width(), wordBreak);
    }
    QPainter& painter = Painter();
    if (painterFont_ != &made.font) {
        painter.setFont(made.font);
        painterFont_ = &made.font;
    }
    painter.setPen(Font.Color);
    if (wordBreak || shown.contains(QLatin1Char('\n'))) {
        // Text outside the rectangle is cut off.
        painter.drawText(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()),
                         QtTextFlags(flags), shown);
        return;
    }
    DrawLine(painter, shown, rect, flags, made.metrics);
}

// One line placed by hand: much cheaper than laying it out, and the captions of every key
// are drawn this way.
void TBitmap::DrawLine(QPainter& painter, const QString& text, const TRect& rect, unsigned flags,
                       const QFontMetrics& metrics) {
    const PreparedLine& line = Prepared(text);
    const int width = line.width;
    const int height = metrics.height();
    int x = rect.Left;
    if ((flags & kTextCenter) != 0) {
        x = rect.Left + (rect.Width() - width) / 2;
    } else if ((flags & kTextRight) != 0) {
        x = rect.Right - width;
    }
    int y = rect.Top;
    if ((flags & kTextSingleLine) != 0 && (flags & kTextVCenter) != 0) {
        y = rect.Top + (rect.Height() - height) / 2;
    } else if ((flags & kTextSingleLine) != 0 && (flags & kTextBottom) != 0) {
        y = rect.Bottom - height;
    }
    const bool fits =
        x >= rect.Left && x + width <= rect.Right && y >= rect.Top && y + height <= rect.Bottom;
    if (!fits) {
        painter.setClipRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    }
    painter.drawStaticText(QPoint(x, y), line.text);
    if (!fits) {
        painter.setClipping(false);
    }
}

int TBitmap::TextWidth(const QString& text) {
    return Prepared(text).width;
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
