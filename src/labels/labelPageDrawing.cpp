/*
 * Turns laid-out label items into pixel boxes on a canvas and draws whole pages.
 * TLabelPageGeometry fixes three things once per canvas and zoom: the renderer's scale, its pixels
 * per centimetre and the printer's offsets in canvas pixels. Ordinary and Protected map each
 * item's place and size in centimetres through these values into a TLabelDrawing. DrawPage paints
 * the page frame, picks one of the two mappings by the page style and hands each drawing to
 * DrawKeyLabel.
 */
#include "labels/labelPageDrawing.h"

#include <QPainter>
#include <QPen>

#include "model/dataKeyMatrix.h"
#include "picture/geometry.h"

namespace zt {
namespace {

constexpr double kCentimetresPerInch = 2.54;

// Tenths of a millimetre at a scale, in pixels of that many pixels per centimetre.
double TenthsToPixels(double tenths, double scale, double pixelsPerCm) {
    // Tenths times the scale, divided by 10, gives millimetres, and dividing by 10 again gives
    // centimetres. For example, 20 tenths at scale 1.5 with 100 pixels per cm give 100 * 3 / 10 =
    // 30 pixels.
    return pixelsPerCm * (tenths * scale / 10.0) / 10.0;
}

}  // namespace

// A 600 dpi canvas at zoom 1 with a 96 dpi renderer gives a scale of 6.25. The offsets are printer
// pixels: they are turned into inches by the printer's resolution, then into canvas pixels. A
// printer without a resolution gets zero offsets instead of a division by zero.
TLabelPageGeometry::TLabelPageGeometry(const TPrinterMetrics& printer, double canvasDotsPerInch,
                                       double zoom, double rendererDotsPerInch)
    : scale_(canvasDotsPerInch * zoom / rendererDotsPerInch),
      pixelsPerCm_(rendererDotsPerInch / kCentimetresPerInch),
      offsetX_(printer.Dpi > 0 ? RoundHalfEven(static_cast<double>(printer.OffsetX) / printer.Dpi *
                                               canvasDotsPerInch * zoom)
                               : 0),
      offsetY_(printer.Dpi > 0 ? RoundHalfEven(static_cast<double>(printer.OffsetY) / printer.Dpi *
                                               canvasDotsPerInch * zoom)
                               : 0) {}

int TLabelPageGeometry::Pixels(double centimetres) const {
    return RoundHalfEven(scale_ * (pixelsPerCm_ * centimetres));
}

TLabelDrawing TLabelPageGeometry::Ordinary(const TPrintLabelItem& item) const {
    const int x = RoundHalfEven(scale_ * (pixelsPerCm_ * item.X) + offsetX_);
    const int y = RoundHalfEven(scale_ * (pixelsPerCm_ * item.Y) + offsetY_);
    const QRect box(x, y, Pixels(item.W), Pixels(item.H));
    TLabelDrawing drawing;
    drawing.frame = box;
    drawing.page = box;
    drawing.clip = box;
    drawing.scale = scale_;
    return drawing;
}

TLabelDrawing TLabelPageGeometry::Protected(const TPrintLabelItem& item,
                                            const TLabelShape& shape) const {
    const double shrink = shape.Scale / 100.0;
    const double labelScale = scale_ * shrink;
    const int fullWidth = Pixels(item.W);
    const int fullHeight = Pixels(item.H);
    // With a shape scale of 80 and a 100-pixel-wide label, the shrunk label is 80 pixels wide and
    // sits (100 - 80) / 2 = 10 pixels in from the full box's left edge.
    const int width = RoundHalfEven(shrink * fullWidth);
    const int height = RoundHalfEven(shrink * fullHeight);
    const int x =
        RoundHalfEven(scale_ * (pixelsPerCm_ * item.X) + offsetX_) + (fullWidth - width) / 2;
    const int y =
        RoundHalfEven(scale_ * (pixelsPerCm_ * item.Y) + offsetY_) + (fullHeight - height) / 2;
    TLabelDrawing drawing;
    // The frame's last column and row lie one pixel inside the shrunk label.
    drawing.frame = QRect(x, y, width - 1, height - 1);
    drawing.clip = drawing.frame;
    drawing.page = QRect(x, y, width, height);
    drawing.penWidth = RoundHalfEven(TenthsToPixels(shape.Thickness, labelScale, pixelsPerCm_));
    // The radius is rounded before it is doubled, so the diameter is always even.
    drawing.cornerDiameter =
        RoundHalfEven(TenthsToPixels(shape.Radius, labelScale, pixelsPerCm_)) * 2;
    drawing.scale = labelScale;
    return drawing;
}

TLabelPageStyle LabelPageStyleOf(const TKeyMatrixData& matrix) {
    return {matrix.Protected, InRange(LabelShapeOf(matrix))};
}

void DrawPage(QPainter& painter, int width, int height, const TPrintPage& page,
              const TLabelPageGeometry& geometry, const TLabelPageStyle& style,
              TLabelRenderer& renderer) {
    const QRect frame(0, 0, width, height);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::white);
    // With the cosmetic pen, drawRect would cover one extra column and row, so shrinking by one
    // keeps the outline inside width by height.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // A printer's paper reaches beyond the frame: a label crossing the frame (a tile's edge)
    // shows only its part inside, as on the preview's image of the page.
    painter.setClipRect(frame, Qt::IntersectClip);
    for (const TPrintLabelItem& item : page.Items) {
        const TLabelDrawing drawing =
            style.Protected ? geometry.Protected(item, style.Shape) : geometry.Ordinary(item);
        DrawKeyLabel(painter, renderer, item.Label, drawing);
    }
    // Restoring brings back the caller's pen, brush, render hint and clip, including anything
    // DrawKeyLabel changed.
    painter.restore();
}

}  // namespace zt
