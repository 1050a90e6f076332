#pragma once

#include <cstdint>
#include <string>

namespace zt {

class TKeyMatrixData;

// The shape of the labels of protected keys, as the matrix keeps it: the radius of the
// label's corners and the thickness of its border in tenths of a millimetre, and the label's
// size in percent of its key cell.
struct TLabelShape {
    std::int32_t Radius = 50;
    std::int32_t Scale = 90;
    std::int32_t Thickness = 2;

    friend bool operator==(const TLabelShape&, const TLabelShape&) = default;
};

// What the parameters dialog offers: radius 0..5.0 mm, scale 50..100 %, border 0.1..2.0 mm.
inline constexpr std::int32_t kMaxLabelRadius = 50;
inline constexpr std::int32_t kMinLabelScale = 50;
inline constexpr std::int32_t kMaxLabelScale = 100;
inline constexpr std::int32_t kMinLabelThickness = 1;
inline constexpr std::int32_t kMaxLabelThickness = 20;

TLabelShape LabelShapeOf(const TKeyMatrixData& matrix);
// Stores the shape into the matrix; the reserved word stays as it is.
void StoreLabelShape(TKeyMatrixData& matrix, const TLabelShape& shape);

// The shape brought into what the dialog offers. A file may hold any byte: labels are drawn
// with the shape in range, while the matrix keeps what the file said until the user sets
// another shape.
TLabelShape InRange(const TLabelShape& shape);

// The dialog's three sliders: the radius as it is, the scale from 100 % at the left end down
// to 50 % at the right, the thickness from 0.1 mm at position 0.
struct TLabelShapeSliders {
    std::int32_t Radius = 0;
    std::int32_t Scale = 0;
    std::int32_t Thickness = 0;

    friend bool operator==(const TLabelShapeSliders&, const TLabelShapeSliders&) = default;
};
inline constexpr std::int32_t kRadiusSliderMax = 50;
inline constexpr std::int32_t kScaleSliderMax = 50;
inline constexpr std::int32_t kThicknessSliderMax = 19;

TLabelShapeSliders SlidersOf(const TLabelShape& shape);
TLabelShape ShapeOfSliders(const TLabelShapeSliders& sliders);

// Tenths of a millimetre as the dialog shows them: 50 as "5.0", 2 as "0.2".
std::string TenthsAsMillimetres(std::int32_t tenths);

// The dialog's picture of the shape on an image of that size: the key cell 10 pixels inside
// the image's edge, the label's frame shrunk by the scale and centred in it. Rectangles as
// left, top, right, bottom with the right and bottom edges outside.
struct TLabelShapePicture {
    struct Box {
        std::int32_t Left = 0;
        std::int32_t Top = 0;
        std::int32_t Right = 0;
        std::int32_t Bottom = 0;

        friend bool operator==(const Box&, const Box&) = default;
    };
    Box Cell;
    Box Frame;
    std::int32_t PenWidth = 0;        // pixels; 0 draws one pixel
    std::int32_t CornerDiameter = 0;  // width and height of the ellipse rounding each corner
};
TLabelShapePicture LabelShapePictureOf(std::int32_t width, std::int32_t height,
                                       const TLabelShape& shape, double dotsPerInch);

}  // namespace zt
