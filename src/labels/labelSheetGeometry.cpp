/*
 * Places labels on the sheet in pixels. SheetBoxOf multiplies a label's place by pixels per
 * centimetre and adds the margin. SheetLabelsExtent takes the furthest right and bottom edges,
 * which sets the sheet's size. ProtectedLabelBoxOf shrinks a box by the label scale, centres it,
 * insets its frame, and sizes the corner ellipse.
 */
#include "labels/labelSheetGeometry.h"

#include <algorithm>

#include "model/dataKeyMatrix.h"

namespace zt {

TRect SheetBoxOf(const TLabelPlace& place, double pixelsPerCm) {
    // Each edge is rounded from its own sum: at 96 dpi (37.8 pixels per cm), Left 1 and Width 2
    // give 38 + 5 = 43 and round(113.4) + 5 = 118.
    return {RoundHalfEven(pixelsPerCm * place.Left) + kSheetMargin,
            RoundHalfEven(pixelsPerCm * place.Top) + kSheetMargin,
            RoundHalfEven(pixelsPerCm * (place.Left + place.Width)) + kSheetMargin,
            RoundHalfEven(pixelsPerCm * (place.Top + place.Height)) + kSheetMargin};
}

TSize SheetLabelsExtent(const TKeyMatrixData& matrix, double pixelsPerCm) {
    TSize extent;
    for (const TContainerAbstractKey* key : KeysWithLabels(matrix)) {
        const TLabelPlace place = LabelPlaceOf(matrix, *key, kSheetSpread);
        // The margin is left out here and added twice by the sheet.
        extent.Width =
            std::max(extent.Width, RoundHalfEven(pixelsPerCm * (place.Left + place.Width)));
        extent.Height =
            std::max(extent.Height, RoundHalfEven(pixelsPerCm * (place.Top + place.Height)));
    }
    return extent;
}

TProtectedLabelBox ProtectedLabelBoxOf(const TRect& box, std::uint8_t scalePercent,
                                       std::uint8_t radius, double dotsPerInch) {
    TProtectedLabelBox label;
    // 90 % on a 100 x 60 box gives 90 x 54.
    label.Scale = scalePercent / 100.0;
    label.Width = RoundHalfEven(box.Width() * label.Scale);
    label.Height = RoundHalfEven(label.Scale * box.Height());
    // Centring: (100 - 90) / 2 + Left puts the label 5 pixels in.
    const std::int32_t x0 = (box.Width() - label.Width) / 2 + box.Left;
    const std::int32_t y0 = (box.Height() - label.Height) / 2 + box.Top;
    // The inset is the same as an unprotected frame's: one pixel in at the top and left, two at
    // the right and bottom.
    label.Frame = {x0 + 1, y0 + 1, x0 + label.Width - 2, y0 + label.Height - 2};
    // The radius is in tenths of a millimetre; the ellipse is twice as wide.
    label.Corner = RoundHalfEven(radius / 10.0 * dotsPerInch / 2.54 / 10.0) * 2;
    return label;
}

}  // namespace zt
