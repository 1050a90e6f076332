#include "model/dataKeyMatrix.h"

#include <algorithm>

namespace zt {

void TKeyMatrixData::SetSize(std::int32_t cols, std::int32_t rows) {
    SetSizeCount(cols, rows, kMaxSide * kMaxSide);
}

void TKeyMatrixData::SetSizeCount(std::int32_t cols, std::int32_t rows, std::int32_t count) {
    Cols = std::clamp(cols, 0, kMaxSide);
    Rows = std::clamp(rows, 0, kMaxSide);
    const std::int32_t keys = std::clamp(count, 0, Cols * Rows);
    Keys.Resize(static_cast<std::size_t>(keys));
    for (std::int32_t index = 0; index < keys; ++index) {
        TContainerAbstractKey& key = *Keys.GetKey(static_cast<std::size_t>(index));
        key.Col = index / Rows;
        key.Row = index % Rows;
        key.Position = index;
    }
}

TContainerAbstractKey* TKeyMatrixData::KeyAt(std::int32_t col, std::int32_t row) const {
    // Without the row check a row beyond Rows would name a key of the next column, and keys
    // carried between matrices of different heights would land in the wrong cells.
    if (col < 0 || col >= Cols || row < 0 || row >= Rows) {
        return nullptr;
    }
    return Keys.GetKey(static_cast<std::size_t>(col) * static_cast<std::size_t>(Rows) +
                       static_cast<std::size_t>(row));
}

void TKeyMatrixData::ClearKeys() {
    for (std::size_t index = 0; index < Keys.Count(); ++index) {
        Keys.GetKey(index)->Clear();
    }
}

void TKeyMatrixData::Assign(const TAbstractRootData& source) {
    const auto* matrix = dynamic_cast<const TKeyMatrixData*>(&source);
    if (matrix == nullptr || matrix == this) {
        return;
    }
    LabelRadius = matrix->LabelRadius;
    LabelScale = matrix->LabelScale;
    LabelThickness = matrix->LabelThickness;
    LabelReserved = matrix->LabelReserved;
    ClearKeys();
    for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
        const TContainerAbstractKey& from = *matrix->GetKey(index);
        if (TContainerAbstractKey* to = KeyAt(from.Col, from.Row)) {
            to->Assign(from);
        }
    }
}

}  // namespace zt
