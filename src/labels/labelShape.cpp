/*
 * Converts a label shape between three forms: the matrix's byte fields, the dialog's slider
 * positions, and a preview picture drawn in pixels. InRange is the one place that clamps values.
 * StoreLabelShape and ShapeOfSliders both pass through it, so stored bytes and shapes read from
 * the sliders stay within what the dialog offers. SlidersOf turns the scale around, so 100 % sits
 * at position 0, and shifts the thickness by its minimum. LabelShapePictureOf uses the shape as
 * given.
 */
#include "labels/labelShape.h"

#include <algorithm>

#include "model/dataKeyMatrix.h"
#include "picture/geometry.h"

namespace zt {
namespace {

// Tenths of a millimetre in pixels of that resolution.
double TenthsToPixels(double tenths, double dotsPerInch) {
    // Tenths / 10 gives millimetres, and dots per inch / 2.54 / 10 gives pixels per millimetre: 20
    // tenths at 96 dpi is 2 mm, or about 7.56 pixels.
    return tenths / 10.0 * dotsPerInch / 2.54 / 10.0;
}

constexpr std::int32_t kPictureInset = 10;

}  // namespace

TLabelShape LabelShapeOf(const TKeyMatrixData& matrix) {
    return {matrix.LabelRadius, matrix.LabelScale, matrix.LabelThickness};
}

void StoreLabelShape(TKeyMatrixData& matrix, const TLabelShape& shape) {
    const TLabelShape stored = InRange(shape);
    // The casts cannot lose bits, because InRange keeps every field between 0 and 100.
    matrix.LabelRadius = static_cast<std::uint8_t>(stored.Radius);
    matrix.LabelScale = static_cast<std::uint8_t>(stored.Scale);
    matrix.LabelThickness = static_cast<std::uint8_t>(stored.Thickness);
}

TLabelShape InRange(const TLabelShape& shape) {
    return {std::clamp(shape.Radius, 0, kMaxLabelRadius),
            std::clamp(shape.Scale, kMinLabelScale, kMaxLabelScale),
            std::clamp(shape.Thickness, kMinLabelThickness, kMaxLabelThickness)};
}

TLabelShapeSliders SlidersOf(const TLabelShape& shape) {
    const TLabelShape inRange = InRange(shape);
    // A scale of 90 gives slider 10 and a thickness of 2 gives slider 1, so the ends map to
    // kScaleSliderMax (50) and kThicknessSliderMax (19).
    return {inRange.Radius, kMaxLabelScale - inRange.Scale, inRange.Thickness - kMinLabelThickness};
}

TLabelShape ShapeOfSliders(const TLabelShapeSliders& sliders) {
    // Clamping here means a slider position out of range still gives a shape that can be stored.
    return InRange(
        {sliders.Radius, kMaxLabelScale - sliders.Scale, sliders.Thickness + kMinLabelThickness});
}

std::string TenthsAsMillimetres(std::int32_t tenths) {
    // Integer division gives the whole millimetres and the remainder the one decimal: 15 gives
    // "1", ".", "5".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

TLabelShapePicture LabelShapePictureOf(std::int32_t width, std::int32_t height,
                                       const TLabelShape& shape, double dotsPerInch) {
    TLabelShapePicture picture;
    picture.Cell = {kPictureInset, kPictureInset, width - kPictureInset, height - kPictureInset};
    picture.PenWidth = RoundHalfEven(TenthsToPixels(shape.Thickness, dotsPerInch));
    // The frame is the inner cell (the image less both insets) times the scale: a width of 200 at
    // 90 % gives 180 * 0.9 = 162.
    const std::int32_t frameWidth =
        RoundHalfEven((width - 2 * kPictureInset) * shape.Scale / 100.0);
    const std::int32_t frameHeight =
        RoundHalfEven((height - 2 * kPictureInset) * shape.Scale / 100.0);
    // The radius is rounded in pixels and then doubled, so the diameter is always even: 50 tenths
    // at 96 dpi is about 18.9, rounded to 19, giving 38.
    picture.CornerDiameter = RoundHalfEven(TenthsToPixels(shape.Radius, dotsPerInch)) * 2;
    // The frame is centred in the cell: (200 - (162 + 20)) / 2 + 10 = 19, so the frame runs from
    // 19 to 181 inside the cell's 10 to 190.
    const std::int32_t left = (width - (frameWidth + 2 * kPictureInset)) / 2 + kPictureInset;
    const std::int32_t top = (height - (frameHeight + 2 * kPictureInset)) / 2 + kPictureInset;
    picture.Frame = {left, top, left + frameWidth, top + frameHeight};
    return picture;
}

}  // namespace zt
