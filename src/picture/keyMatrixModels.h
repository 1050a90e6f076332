#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "model/keyshapes.h"

namespace zt {

// The key class a model's cells are drawn with.
enum class TKeyClass : std::uint8_t { General, Protected, GeneralLed };
// The two keyboard families, whose matrices are built and loaded differently.
enum class TMatrixFamily : std::uint8_t { VZEPT, QEL };
enum class TMatrixBody : std::uint8_t { VANT, QEL105, QEL128 };

// One key matrix model: the grid, whether its keys are sealed, how cells and body look, where
// the first cell lies on the body, and which column holds the LEDs (none: -1), which takes
// only single keys (and the column before it pairs no key to the right).
struct TKeyMatrixModel {
    std::string_view ClassName;
    TMatrixFamily Family;
    std::int32_t Columns;
    std::int32_t Rows;
    bool Protected;
    TKeyClass KeyClass;
    TMatrixBody Body;
    std::int32_t BodyWidth;
    std::int32_t BodyHeight;
    std::int32_t X0;
    std::int32_t Y0;
    std::int32_t LedColumn;
};

// The models of the VANT, VANT2 and ZEPT keyboards and modules and of the QEL keyboards.
extern const std::array<TKeyMatrixModel, 13> kKeyMatrixModels;

// The model by its class name; none when no model has it.
const TKeyMatrixModel* FindKeyMatrixModel(std::string_view className);
// The VANT/VANT2/ZEPT model of a key module's grid; none when no model has it.
const TKeyMatrixModel* FindModuleKeyMatrixModel(std::int32_t columns, std::int32_t rows,
                                                bool isProtected);

// The shapes a cell of the model may take as an anchor: all nine, but none that points past
// the model's edge, and single keys only in the LED column.
TKeyShapeSet AllowedShapesAt(const TKeyMatrixModel& model, std::int32_t column,
                             std::int32_t row);

// The label geometry written into each key, in centimetres.
struct TLabelGeometry {
    double Left;
    double Top;
    double Width;   // one cell, and its height
    double Wide;    // across two cells, and the height of two rows
};
TLabelGeometry LabelGeometryAt(const TKeyMatrixModel& model, std::int32_t column,
                               std::int32_t row);

}  // namespace zt
