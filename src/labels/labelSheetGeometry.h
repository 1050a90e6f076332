#pragma once

#include <cstdint>

#include "labels/labelGeometry.h"
#include "picture/geometry.h"

namespace zt {

// The sheet shows labels at true size, spread apart by 5 % and 5 pixels from its edges.
inline constexpr double kSheetSpread = 1.05;
inline constexpr std::int32_t kSheetMargin = 5;

inline double PixelsPerCentimetre(double dotsPerInch) {
    return dotsPerInch / 2.54;
}

// A label's box on the sheet, in pixels (right and bottom just outside).
TRect SheetBoxOf(const TLabelPlace& place, double pixelsPerCm);

// The far corner of the labels, without the margin: the largest right and bottom edges.
TSize SheetLabelsExtent(const TKeyMatrixData& matrix, double pixelsPerCm);

// How the label of a protected key stands in its box: shrunk by the label scale (percent) and
// centred, its corners rounded by the label radius (tenths of a millimetre).
struct TProtectedLabelBox {
    double Scale = 1;
    std::int32_t Width = 0;  // the shrunk label
    std::int32_t Height = 0;
    TRect Frame;              // the frame's outline, right and bottom edges outside
    std::int32_t Corner = 0;  // width and height of the corner ellipse
};
TProtectedLabelBox ProtectedLabelBoxOf(const TRect& box, std::uint8_t scalePercent,
                                       std::uint8_t radius, double dotsPerInch);

}  // namespace zt
