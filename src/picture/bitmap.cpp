/*
 * Implements the module picture's canvas on a QImage through one painter that is opened lazily.
 * Painter opens it on the first drawing call and EndPainting closes it, so Image and Reset end
 * painting before the image is handed out or replaced. Each shape applies Pen and Brush to the
 * painter just before it draws, and outlines go through OutlineRect so that a rectangle x1 .. x2
 * covers pixels x1 .. x2 - 1. Rounded rectangles drawn with a thin solid pen are assembled from
 * cached corner images and filled strips.
 */
#include "picture/bitmap.h"

#include <QPen>
#include <algorithm>
#include <cstdint>

namespace zt {
namespace {

// 96 dots per inch, so that a font's point size gives the same pixels on every machine.
constexpr int kDotsPerMeter = 3780;

QImage WhiteImage(int width, int height) {
    // Sizes below 0 become 0, and the resolution is set on every new image.
    QImage image(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    return image;
}

// The rectangle whose outline covers x1 .. x2 - 1 (Qt outlines one pixel beyond the size).
QRect OutlineRect(int x1, int y1, int x2, int y2) {
    // For example (0, 0, 10, 5) gives QRect(0, 0, 9, 4), whose one-pixel outline covers columns 0
    // to 9 and rows 0 to 4.
    return QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
}

}  // namespace

TBitmap::TBitmap(int width, int height) : image_(WhiteImage(width, height)) {}

void TBitmap::Reset(int width, int height) {
    // The painter is closed first, so none stays open on an image that is refilled or replaced;
    // the sizes are compared clamped, as WhiteImage made them.
    EndPainting();
    if (image_.width() == std::max(width, 0) && image_.height() == std::max(height, 0)) {
        image_.fill(Qt::white);
        return;
    }
    // Fonts and laid-out text stay: every picture has the same resolution.
    image_ = WhiteImage(width, height);
}

const QImage& TBitmap::Image() {
    // Closing the painter hands out the finished image; the next drawing call opens a new painter.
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
    // The remembered font belonged to the closed painter, and a new painter starts with its
    // default font.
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
    // Zero-length lines draw nothing, but the position moves even when the pen is clear.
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
            // For example (0, 0, 10, 5) fills columns 0 to 8 and rows 0 to 3.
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
    // Unlike Rectangle, the full area: (0, 0, 10, 5) fills 10 x 5 pixels.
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
    // The corner copying is tried first; it draws nothing when it returns false.
    if (x2 <= x1 || y2 <= y1 || RoundRectFromCorners(x1, y1, x2, y2, cornerWidth, cornerHeight)) {
        return;
    }
    QPainter& painter = Painter();
    UsePen(painter);
    UseBrush(painter);
    // Qt takes radii, hence half of each corner size: 8 x 6 corners give radii 4 and 3.
    painter.drawRoundedRect(OutlineRect(x1, y1, x2, y2), cornerWidth / 2.0, cornerHeight / 2.0);
}

std::size_t TBitmap::CornerKeyHash::operator()(const CornerKey& key) const {
    // Pen colour in the high 32 bits and brush in the low ones; sizes and fill flag mix into one
    // int, e.g. 8, 6, filled gives 32805.
    return std::hash<std::uint64_t>()((std::uint64_t{key.pen} << 32) ^ key.brush) ^
           std::hash<int>()(key.cornerWidth * 4099 + key.cornerHeight * 2 + (key.filled ? 1 : 0));
}

const QImage& TBitmap::CornerTemplate(int cornerWidth, int cornerHeight, int margin) {
    const bool filled = Brush.Style == TBrushStyle::Solid;
    // An unfilled template stores brush 0, so unfilled corners with different brush colours share
    // one entry; the margin follows from the corner sizes, so it needs no place in the key.
    const CornerKey key{cornerWidth, cornerHeight, Pen.Color.rgb(), filled ? Brush.Color.rgb() : 0,
                        filled};
    return corners_.GetOrMake(key, [&] {
        // The smallest rounded rectangle with a straight pixel between its corners, drawn on
        // nothing: what lies outside the corners stays as it was where it is copied to.
        const int side = 2 * margin + 1;
        QImage corners(side, side, QImage::Format_ARGB32_Premultiplied);
        // Transparent, so copying leaves the target's own pixels outside the curve.
        corners.fill(Qt::transparent);
        QPainter painter(&corners);
        UsePen(painter);
        UseBrush(painter);
        painter.drawRoundedRect(OutlineRect(0, 0, side, side), cornerWidth / 2.0,
                                cornerHeight / 2.0);
        return corners;
    });
}

bool TBitmap::RoundRectFromCorners(int x1, int y1, int x2, int y2, int cornerWidth,
                                   int cornerHeight) {
    // Only for a solid pen at most one pixel wide, since the straight edges are filled one pixel
    // thick, and for corner sizes from 0 to 64.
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
    // Each corner is a margin-sized square from the template's matching corner; with margin 6 the
    // right ones start at template column 7.
    painter.drawImage(QPoint(x1, y1), corners, QRect(0, 0, margin, margin));
    painter.drawImage(QPoint(right, y1), corners, QRect(side - margin, 0, margin, margin));
    painter.drawImage(QPoint(x1, bottom), corners, QRect(0, side - margin, margin, margin));
    painter.drawImage(QPoint(right, bottom), corners,
                      QRect(side - margin, side - margin, margin, margin));
    // The straight edges and the inside between the corners.
    if (Brush.Style == TBrushStyle::Solid) {
        // For (0, 0, 40, 20) with margin 6 (right 34, bottom 14), the middle band fills rows 6 to
        // 13 inside the side edges, and the strips between the corners fill rows 1 to 5 and 14 to
        // 18, columns 6 to 33.
        painter.fillRect(QRect(x1 + 1, y1 + margin, x2 - x1 - 2, bottom - y1 - margin),
                         Brush.Color);
        painter.fillRect(QRect(x1 + margin, y1 + 1, right - x1 - margin, margin - 1), Brush.Color);
        painter.fillRect(QRect(x1 + margin, bottom, right - x1 - margin, margin - 1), Brush.Color);
    }
    // The straight edges between the corners: top row y1, bottom row y2 - 1, left column x1 and
    // right column x2 - 1.
    painter.fillRect(QRect(x1 + margin, y1, right - x1 - margin, 1), Pen.Color);
    painter.fillRect(QRect(x1 + margin, y2 - 1, right - x1 - margin, 1), Pen.Color);
    painter.fillRect(QRect(x1, y1 + margin, 1, bottom - y1 - margin), Pen.Color);
    painter.fillRect(QRect(x2 - 1, y1 + margin, 1, bottom - y1 - margin), Pen.Color);
    return true;
}

}  // namespace zt
