#pragma once

#include "labels/LabelsPrinter.h"
#include "labels/labelRenderer.h"
#include "labels/labelShape.h"

class QPainter;

namespace zt {

// Where the labels of a page stand on a canvas: a printer page or a preview image of some
// resolution, at a zoom. The renderer measures glyphs at its own resolution (the screen's);
// its scale turns those pixels into the canvas's at the zoom, and the labels are shifted by
// the printer's offsets.
class TLabelPageGeometry {
  public:
    TLabelPageGeometry(const TPrinterMetrics& printer, double canvasDotsPerInch, double zoom,
                       double rendererDotsPerInch);

    // The renderer's scale: canvas pixels per renderer pixel.
    double Scale() const { return scale_; }
    int OffsetX() const { return offsetX_; }
    int OffsetY() const { return offsetY_; }

    // An ordinary label: a rectangle at its place and size, its text on the whole rectangle.
    TLabelDrawing Ordinary(const TPrintLabelItem& item) const;
    // A protected label: shrunk by the shape's scale and centred in its place, with rounded
    // corners and a border of the shape's thickness (both scaled with the label), its text on
    // the shrunk label.
    TLabelDrawing Protected(const TPrintLabelItem& item, const TLabelShape& shape) const;

  private:
    int Pixels(double centimetres) const;

    double scale_;
    double pixelsPerCm_;  // the renderer's
    int offsetX_;
    int offsetY_;
};

// What a page is drawn with: the labels are protected ones (with that shape) or ordinary ones.
struct TLabelPageStyle {
    bool Protected = false;
    TLabelShape Shape;
};
TLabelPageStyle LabelPageStyleOf(const TKeyMatrixData& matrix);

// Draws one page onto a canvas of width by height pixels: the page's frame (printed too, a
// guide for cutting), then every label of the page in order, clipped to the frame.
void DrawPage(QPainter& painter, int width, int height, const TPrintPage& page,
              const TLabelPageGeometry& geometry, const TLabelPageStyle& style,
              TLabelRenderer& renderer);

}  // namespace zt
