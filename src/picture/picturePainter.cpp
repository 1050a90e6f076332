/*
 * Paints a project's picture by copying each module's bitmap into the part of the window area it
 * covers, then filling whatever no image reached with the background colour. Module bounds are in
 * content pixels and are shifted by the scroll position into window pixels; the band frame is
 * drawn with the caller's painter settings restored afterwards.
 */
#include "picture/picturePainter.h"

#include <QPainter>
#include <QRegion>

#include "picture/formController.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

// TRect's far edges are exclusive, so its width and height carry over to QRect's size unchanged.
QRect ToQRect(const TRect& rect) {
    return QRect(rect.Left, rect.Top, rect.Width(), rect.Height());
}

}  // namespace

void PaintPicture(QPainter& painter, TAbstractFormController& project, const TRect& area,
                  TPoint scroll, const QColor& background) {
    // Starts as the whole area; each image removes the part it actually paints.
    QRegion uncovered(ToQRect(area));
    for (TAbstractGraphicalPrimitive* module : project.Primitives()) {
        TBitmap* bitmap = module->Bitmap();
        if (bitmap == nullptr) {
            continue;
        }
        const TRect bounds = module->GetPixelBounds().Offset(-scroll.X, -scroll.Y);
        const TRect shown = bounds.Intersection(area);
        if (shown.IsEmpty()) {
            continue;
        }
        const QImage& image = bitmap->Image();
        // The source rectangle is the shown part moved into the image's own coordinates, so the
        // copy is one to one.
        painter.drawImage(ToQRect(shown), image, ToQRect(shown.Offset(-bounds.Left, -bounds.Top)));
        // Only the part inside the image's real size counts as covered: where a module's bounds
        // reach past its image, the background shows there.
        uncovered -= ToQRect(shown.Intersection(
            {bounds.Left, bounds.Top, bounds.Left + image.width(), bounds.Top + image.height()}));
    }
    for (const QRect& rect : uncovered) {
        painter.fillRect(rect, background);
    }
}

void PaintBandFrame(QPainter& painter, const TRect& band) {
    if (band.IsEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // With a cosmetic pen an outlined QRect spans one pixel more than its size, hence the minus
    // one: a band of Left 10, Top 10, width 10, height 5 becomes QRect(10, 10, 9, 4) and frames
    // pixels 10 to 19 across and 10 to 14 down.
    painter.drawRect(QRect(band.Left, band.Top, band.Width() - 1, band.Height() - 1));
    painter.restore();
}

}  // namespace zt
