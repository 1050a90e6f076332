#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/dataKeyMatrix.h"

namespace zt::testing {

// "col,row": the caption that names a key's cell.
inline std::string CellName(std::int32_t col, std::int32_t row) {
    return std::to_string(col) + "," + std::to_string(row);
}

// Gives every key a caption naming its cell and marks it used, so that moved keys show.
inline void NameCells(TKeyMatrixData& matrix) {
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        TContainerAbstractKey& key = *matrix.GetKey(i);
        key.Caption = CellName(key.Col, key.Row);
        key.Used = true;
    }
}

}  // namespace zt::testing
