#pragma once

// Key matrices with the label geometry that the key-matrix view writes into their keys.

#include <memory>
#include <string>

#include "model/dataKeyMatrix.h"

namespace zt::testing {

inline constexpr double kLabelPitch = 1.905;

// A matrix of columns x rows keys, none present yet; ordinary keys have labels 1.3 cm square
// (3.205 across two cells), protected ones 1.905 cm (3.81).
inline std::unique_ptr<TKeyMatrixData> LabelMatrix(int columns, int rows,
                                                   bool isProtected = false) {
    auto matrix = std::make_unique<TKeyMatrixData>();
    matrix->SetSize(columns, rows);
    matrix->Protected = isProtected;
    for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
        TContainerAbstractKey& key = *matrix->GetKey(index);
        key.LabelLeft = key.Col * kLabelPitch;
        key.LabelTop = key.Row * kLabelPitch;
        key.LabelWidth = key.LabelHeight = isProtected ? kLabelPitch : 1.3;
        key.LabelWidthWide = key.LabelHeightTall = isProtected ? 2 * kLabelPitch : 3.205;
    }
    return matrix;
}

// Puts a key with a label into a cell, merged over further cells by its shape.
inline TContainerAbstractKey& PlaceLabel(TKeyMatrixData& matrix, int column, int row,
                                         const std::string& label, std::uint8_t shape = 0) {
    TContainerAbstractKey& key = *matrix.KeyAt(column, row);
    key.Used = true;
    key.Label = label;
    key.Shape = shape;
    for (const TContainerAbstractKey* covered : matrix.CoveredKeys(key)) {
        matrix.KeyAt(covered->Col, covered->Row)->Used = true;
    }
    return key;
}

}  // namespace zt::testing
