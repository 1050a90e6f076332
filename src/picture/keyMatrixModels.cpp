/*
 * Holds the fixed table of key matrix models and answers questions about them. It finds a model by
 * class name or by a module's grid, tells which shapes a cell may anchor, and gives where each
 * key's label lies. Each lookup is a linear scan that returns the first match as a pointer into
 * the table, or null.
 */
#include "picture/keyMatrixModels.h"

namespace zt {
namespace {

using enum TKeyClass;
using enum TMatrixFamily;
using enum TMatrixBody;

// The body height of every model with the VANT body.
constexpr std::int32_t kVantHeight = 590;
constexpr double kLabelPitch = 1.905;  // a key cell, in centimetres

}  // namespace

const std::array<TKeyMatrixModel, 13> kKeyMatrixModels{{
    {"TVZEPT32_KeyMatrix_Protected", VZEPT, 4, 8, true, Protected, VANT, 280, kVantHeight, 10, 32, -1},
    {"TVZEPT64_KeyMatrix_Protected", VZEPT, 8, 8, true, Protected, VANT, 544, kVantHeight, 10, 32, -1},
    {"TVZEPT96_KeyMatrix_Protected", VZEPT, 12, 8, true, Protected, VANT, 808, kVantHeight, 10, 32, -1},
    {"TVZEPT128_KeyMatrix_Protected", VZEPT, 16, 8, true, Protected, VANT, 1072, kVantHeight, 10, 32, -1},
    {"TVZEPT32_KeyMatrix", VZEPT, 4, 8, false, General, VANT, 280, kVantHeight, 10, 32, -1},
    {"TVZEPT64_KeyMatrix", VZEPT, 8, 8, false, General, VANT, 544, kVantHeight, 10, 32, -1},
    {"TVZEPT84_KeyMatrix", VZEPT, 12, 7, false, General, VANT, 808, kVantHeight, 10, 32, -1},
    {"TVZEPT96_KeyMatrix", VZEPT, 12, 8, false, General, VANT, 808, kVantHeight, 10, 32, -1},
    {"TVZEPT128_KeyMatrix", VZEPT, 16, 8, false, General, VANT, 1072, kVantHeight, 10, 32, -1},
    {"TVANT_LED_128_KeyMatrix", VZEPT, 17, 8, false, GeneralLed, VANT, 1138, kVantHeight, 10, 32, 16},
    {"TVANT_LED_064_KeyMatrix", VZEPT, 9, 8, false, GeneralLed, VANT, 610, kVantHeight, 10, 32, 8},
    {"TQEL105_KeyMatrix", QEL, 15, 7, false, General, QEL105, 1034, 564, 22, 74, -1},
    {"TQEL128_KeyMatrix", QEL, 16, 8, true, Protected, QEL128, 1100, 630, 22, 74, -1},
}};

const TKeyMatrixModel* FindKeyMatrixModel(std::string_view className) {
    for (const TKeyMatrixModel& model : kKeyMatrixModels) {
        if (model.ClassName == className) {
            return &model;
        }
    }
    return nullptr;
}

// Only VZEPT models without an LED column take part, and the first match in table order wins. For
// 12 columns, 8 rows and unprotected, this is TVZEPT96_KeyMatrix; with 7 rows it is
// TVZEPT84_KeyMatrix.
const TKeyMatrixModel* FindModuleKeyMatrixModel(std::int32_t columns, std::int32_t rows,
                                                bool isProtected) {
    for (const TKeyMatrixModel& model : kKeyMatrixModels) {
        if (model.Family == VZEPT && model.LedColumn < 0 && model.Columns == columns &&
            model.Rows == rows && model.Protected == isProtected) {
            return &model;
        }
    }
    return nullptr;
}

TKeyShapeSet AllowedShapesAt(const TKeyMatrixModel& model, std::int32_t column,
                             std::int32_t row) {
    // Clears the bit at position shape in the set.
    const auto without = [](TKeyShapeSet set, TKeyShape shape) {
        return static_cast<TKeyShapeSet>(set & ~(1u << shape));
    };
    TKeyShapeSet shapes = AllShapes;
    // Border cells lose just the pair shapes that point outwards. On a model one column wide, both
    // goLeft and goRight go.
    if (column == 0) {
        shapes = without(shapes, goLeft);
    }
    if (column == model.Columns - 1) {
        shapes = without(shapes, goRight);
    }
    if (row == 0) {
        shapes = without(shapes, goTop);
    }
    if (row == model.Rows - 1) {
        shapes = without(shapes, goBottom);
    }
    // The LED rule comes last, so it overrides the border rules. In TVANT_LED_128_KeyMatrix (17
    // columns, LED column 16), column 16 allows goCenter only, and column 15 loses goRight so that
    // no pair reaches into the LED column.
    if (model.LedColumn >= 0) {
        if (column == model.LedColumn) {
            shapes = TKeyShapeSet{1u << goCenter};
        } else if (column == model.LedColumn - 1) {
            shapes = without(shapes, goRight);
        }
    }
    return shapes;
}

TLabelGeometry LabelGeometryAt(const TKeyMatrixModel& model, std::int32_t column,
                               std::int32_t row) {
    // Position is column and row times the 1.905 cm pitch, so column 2, row 1 gives (3.81, 1.905).
    // Protected models use one pitch for a cell and two (3.81) across two. The others use 1.3, and
    // 3.205, which is one pitch plus 1.3.
    return {column * kLabelPitch, row * kLabelPitch, model.Protected ? kLabelPitch : 1.3,
            model.Protected ? 2 * kLabelPitch : 3.205};
}

}  // namespace zt
