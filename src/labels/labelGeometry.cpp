/*
 * Works out where each key's label lies. LabelPlaceOf starts from the key's own label rectangle
 * with spread applied to its position. For a shape other than goCenter, it widens or heightens
 * that rectangle and moves its origin toward the neighbouring cell in the shape's direction.
 * KeysWithLabels first gathers every cell covered by a non-goCenter key, then returns the
 * remaining keys in matrix order.
 */
#include "labels/labelGeometry.h"

#include <algorithm>
#include <unordered_set>

#include "model/dataKeyMatrix.h"
#include "model/keyshapes.h"

namespace zt {

TLabelPlace LabelPlaceOf(const TKeyMatrixData& matrix, const TContainerAbstractKey& key,
                         double spread) {
    // Only positions take spread; widths and heights stay as the key gives them.
    TLabelPlace place{key.LabelLeft * spread, key.LabelTop * spread, key.LabelWidth,
                      key.LabelHeight};
    if (key.Shape == goCenter) {
        return place;
    }
    const TCellOffset direction = ShapeDirection(key.Shape);
    // The partner is the cell one step in the shape's direction. With no partner the key keeps its
    // own origin; otherwise the smaller coordinate wins, so a key at 3 cm with a partner at 1.5 cm
    // starts at 1.5 cm.
    if (const TContainerAbstractKey* partner =
            matrix.KeyAt(key.Col + direction.dx, key.Row + direction.dy)) {
        place.Left = std::min(place.Left, partner->LabelLeft * spread);
        place.Top = std::min(place.Top, partner->LabelTop * spread);
    }
    // Width and height switch independently, so a shape reaching both a column and a row gets both
    // the wide and the tall size.
    if (direction.dx != 0) {
        place.Width = key.LabelWidthWide;
    }
    if (direction.dy != 0) {
        place.Height = key.LabelHeightTall;
    }
    return place;
}

std::vector<TContainerAbstractKey*> KeysWithLabels(const TKeyMatrixData& matrix) {
    // Covered cells are identified by their addresses in the matrix, so a cell covered by several
    // keys counts once.
    std::unordered_set<const TContainerAbstractKey*> covered;
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        if (key.Shape != goCenter) {
            for (const TContainerAbstractKey* cell : matrix.CoveredKeys(key)) {
                covered.insert(cell);
            }
        }
    }
    std::vector<TContainerAbstractKey*> keys;
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        TContainerAbstractKey* key = matrix.GetKey(index);
        // Kept keys stay in the matrix's own index order.
        if (!covered.contains(key)) {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace zt
