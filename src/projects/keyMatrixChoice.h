#pragma once

namespace zt {

class TProjectInfo;
struct TKeyMatrixModel;

// The key matrix a keyboard project shows, chosen from the keys of its catalogue row.

// VANT, VANT-II: the plain or protected matrix of the row's key count, whatever the hardware
// version; a count without a matrix of its own (and a row that names no keys) gets the plain
// 64-key matrix.
const TKeyMatrixModel& KeyboardMatrixModel(const TProjectInfo& row);
// RS485 keyboards with a light under every key: 129 keys, else 65.
const TKeyMatrixModel& LedMatrixModel(const TProjectInfo& row);
// QEL: the 105-key keyboard, else the 128-key one.
const TKeyMatrixModel& QelMatrixModel(const TProjectInfo& row);

}  // namespace zt
