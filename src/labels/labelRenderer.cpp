#include "labels/labelRenderer.h"

#include <QPainter>
#include <QPen>

#include "labels/labelColours.h"
#include "labels/labelItem.h"
#include "labels/labelString.h"

namespace zt {

TLabelDocument::TLabelDocument(TLabelFonts& fonts) : content_(*this, fonts) {
    // The base made its first paragraph end before this class existed: it is made again here,
    // as a label item.
    ResetDocument();
}

std::unique_ptr<TAbstractEditElement> TLabelDocument::CreateParagraphBreak() {
    return content_.MakeItem(0x0D, true);
}

TLabelRenderer::TLabelRenderer(double dotsPerInch) : fonts_(dotsPerInch), document_(fonts_) {}

void TLabelRenderer::Layout(std::string_view label, int pageWidth, int pageHeight, double scale) {
    document_.BeginUpdate();
    document_.SetScale(scale);
    document_.SetPageHeight(pageHeight);
    document_.Content().Load(ReadKeyLabel(label));
    document_.EndUpdate();
    // A page of another width lays every paragraph out again; the same width lays out what the
    // load changed, which EndUpdate has done.
    document_.SetPageWidth(pageWidth > 0 ? pageWidth : 1);
}

QColor TLabelRenderer::Background() const {
    return ColorOfLabelValue(document_.Content().Background);
}

void TLabelRenderer::PaintText(QPainter& painter, QPoint origin) const {
    // What lies outside the painter's clip is not drawn at all: a long label shows a few of its
    // lines in its frame, and drawing the others cost more than laying them out.
    std::optional<EditRect> visible;
    if (painter.hasClipping()) {
        const QRect clip = painter.clipBoundingRect().toAlignedRect();
        visible = EditRect{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1};
    }
    document_.PaintTo(painter, EditRect{origin.x(), origin.y(), origin.x(), origin.y()},
                      document_.Scale(), visible);
}

void DrawKeyLabel(QPainter& painter, TLabelRenderer& renderer, std::string_view label,
                  const TLabelDrawing& drawing) {
    renderer.Layout(label, drawing.page.width(), drawing.page.height(), drawing.scale);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A width of one is one device pixel whatever the painter's transformation.
    QPen pen(Qt::black, drawing.penWidth <= 1 ? 0 : drawing.penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(renderer.Background());
    // Qt strokes one pixel beyond a rectangle's size.
    const QRect outline = drawing.frame.adjusted(0, 0, -1, -1);
    if (drawing.cornerDiameter > 0) {
        const double radius = drawing.cornerDiameter / 2.0;
        painter.drawRoundedRect(outline, radius, radius);
    } else {
        painter.drawRect(outline);
    }
    painter.setClipRect(drawing.clip, Qt::IntersectClip);
    renderer.PaintText(painter, drawing.page.topLeft());
    painter.restore();
}

}  // namespace zt
