#pragma once

#include <vector>

namespace zt {

class TContainerAbstractKey;
class TKeyMatrixData;

// Where a key's label lies, in centimetres.
struct TLabelPlace {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// The label of a key at its key's label geometry. A merged key's label starts at the further
// cell that lies left of or above its own (its partner, found only inside the matrix) and is
// wide when its shape reaches a further column, tall when it reaches a further row. spread
// multiplies the positions, not the sizes (the sheet spreads its labels apart by 5 %).
TLabelPlace LabelPlaceOf(const TKeyMatrixData& matrix, const TContainerAbstractKey& key,
                         double spread = 1.0);

// The keys that have a label of their own: every key of the matrix in list order, less the
// cells that a merged key covers (in the matrix; a shape never reaches into a neighbouring
// column).
std::vector<TContainerAbstractKey*> KeysWithLabels(const TKeyMatrixData& matrix);

}  // namespace zt
