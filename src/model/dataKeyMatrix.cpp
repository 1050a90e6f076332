#include "model/dataKeyMatrix.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "model/dataValidation.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

using TLayerSet = std::bitset<kLayerCount>;

// A layer as a new key has it.
bool IsBlank(const TKeyLayer& layer) {
    return layer.IsEmpty() && !layer.AutoRepeat;
}

// Whether the compilers send anything of the cell's own: they do on a layer where it has
// content and no merged key with content there covers it.
bool SendsOwnData(const TContainerAbstractKey& cell, const TLayerSet& coveredOn) {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!coveredOn[static_cast<std::size_t>(layer)] && !cell.IsLayerEmpty(layer)) {
            return true;
        }
    }
    return false;
}

bool HoldsAnything(const TContainerAbstractKey& cell) {
    return cell.KeyType != kKeyTypeMacro || cell.Shape != goCenter || !cell.Caption.empty() ||
           !cell.Label.empty() || !std::all_of(cell.Layers.begin(), cell.Layers.end(), IsBlank);
}

// Drops what a cell under a merged key never sends: its data on the layers where a merged
// key with content covers it, and the whole key, caption and label too, when nothing of it
// is sent. What it sends on the merged key's empty layers stays. Whether anything changed.
bool DropUnsent(TContainerAbstractKey& cell, const TLayerSet& coveredOn) {
    if (!SendsOwnData(cell, coveredOn)) {
        if (!HoldsAnything(cell)) {
            return false;
        }
        cell.Clear();
        cell.Label.clear();
        return true;
    }
    bool dropped = false;
    for (std::size_t layer = 0; layer < cell.Layers.size(); ++layer) {
        if (coveredOn[layer] && !IsBlank(cell.Layers[layer])) {
            cell.Layers[layer].Clear();
            dropped = true;
        }
    }
    return dropped;
}

}  // namespace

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

std::vector<const TContainerAbstractKey*> TKeyMatrixData::CoveredKeys(
    const TContainerAbstractKey& key) const {
    std::vector<const TContainerAbstractKey*> covered;
    const TShapeCells cells = CellsOfShape(key.Shape, key.Col, key.Row);
    for (const TCell& cell : cells.Covered()) {
        if (const TContainerAbstractKey* found = KeyAt(cell.Col, cell.Row)) {
            covered.push_back(found);
        }
    }
    return covered;
}

std::vector<const TContainerAbstractKey*> TKeyMatrixData::CoveringKeys(int layer) const {
    std::vector<const TContainerAbstractKey*> cover(KeyCount(), nullptr);
    for (std::size_t index = 0; index < KeyCount(); ++index) {
        const TContainerAbstractKey& key = *GetKey(index);
        if (key.Shape == goCenter || key.IsLayerEmpty(layer)) {
            continue;
        }
        for (const TContainerAbstractKey* covered : CoveredKeys(key)) {
            // KeyAt found the covered key, so its cell lies inside the matrix.
            cover[static_cast<std::size_t>(covered->Col) * static_cast<std::size_t>(Rows) +
                  static_cast<std::size_t>(covered->Row)] = &key;
        }
    }
    return cover;
}

void TKeyMatrixData::ClearKeys() {
    for (std::size_t index = 0; index < Keys.Count(); ++index) {
        Keys.GetKey(index)->Clear();
    }
}

void TKeyMatrixData::Assign(const TAbstractRootData& source) {
    const auto* matrix = AssignableFrom(source, *this);
    if (matrix == nullptr) {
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

bool TKeyMatrixData::HasGeometry(std::int32_t cols, std::int32_t rows, std::int32_t count) const {
    return Cols == cols && Rows == rows && KeyCount() == static_cast<std::size_t>(count);
}

void TKeyMatrixData::Reshape(std::int32_t cols, std::int32_t rows, std::int32_t count) {
    TKeyMatrixData old(ContentManager());
    old.SetSizeCount(Cols, Rows, static_cast<std::int32_t>(KeyCount()));
    old.Assign(*this);
    // Assign makes every key name the key it came from; the keys keep the origin they had.
    std::vector<DataId> origins(old.KeyCount());
    for (std::size_t index = 0; index < KeyCount(); ++index) {
        const TContainerAbstractKey& key = *GetKey(index);
        if (const TContainerAbstractKey* copy = old.KeyAt(key.Col, key.Row)) {
            origins[static_cast<std::size_t>(copy->Position)] = key.Source;
        }
    }
    SetSizeCount(cols, rows, count);
    Assign(old);
    for (std::size_t index = 0; index < KeyCount(); ++index) {
        TContainerAbstractKey& key = *GetKey(index);
        const TContainerAbstractKey* copy = old.KeyAt(key.Col, key.Row);
        key.Source = copy != nullptr ? origins[static_cast<std::size_t>(copy->Position)] : DataId{};
    }
}

std::size_t TKeyMatrixData::Validate() {
    std::size_t changed = 0;
    changed += ClampInto(Cols, 0, kMaxSide);
    changed += ClampInto(Rows, 0, kMaxSide);
    const auto capacity = static_cast<std::size_t>(Cols) * static_cast<std::size_t>(Rows);
    while (Keys.Count() > capacity) {
        Keys.Delete(Keys.Count() - 1);
        ++changed;
    }
    for (std::size_t index = 0; index < Keys.Count(); ++index) {
        TContainerAbstractKey& key = *Keys.GetKey(index);
        const auto position = static_cast<std::int32_t>(index);
        const std::int32_t col = position / Rows;
        const std::int32_t row = position % Rows;
        if (key.Col != col || key.Row != row || key.Position != position) {
            key.Col = col;
            key.Row = row;
            key.Position = position;
            ++changed;
        }
        changed += ValidateKey(key);
    }
    for (std::size_t index = 0; index < Keys.Count(); ++index) {
        TContainerAbstractKey& key = *Keys.GetKey(index);
        const TShapeCells cells = CellsOfShape(key.Shape, key.Col, key.Row);
        const bool fits = std::all_of(cells.begin(), cells.end(), [this](const TCell& cell) {
            return KeyAt(cell.Col, cell.Row) != nullptr;
        });
        if (!fits) {
            key.Shape = goCenter;
            ++changed;
        }
    }
    changed += SingleMergedKeysUnderOthers();
    changed += DropCoveredKeys();
    return changed;
}

std::vector<bool> TKeyMatrixData::UnderMergedKeys() const {
    std::vector<bool> under(KeyCount(), false);
    for (std::size_t index = 0; index < KeyCount(); ++index) {
        for (const TContainerAbstractKey* covered : CoveredKeys(*GetKey(index))) {
            under[static_cast<std::size_t>(covered->Col) * static_cast<std::size_t>(Rows) +
                  static_cast<std::size_t>(covered->Row)] = true;
        }
    }
    return under;
}

std::size_t TKeyMatrixData::SingleMergedKeysUnderOthers() {
    // Judged on the shapes as they stand before any key goes back to one cell.
    const std::vector<bool> under = UnderMergedKeys();
    std::size_t changed = 0;
    for (std::size_t index = 0; index < KeyCount(); ++index) {
        TContainerAbstractKey& key = *GetKey(index);
        if (under[index] && key.Shape != goCenter) {
            key.Shape = goCenter;
            ++changed;
        }
    }
    return changed;
}

std::size_t TKeyMatrixData::DropCoveredKeys() {
    // Per list index, the layers on which a merged key with content there covers the cell, as
    // the compilers read them, taken before anything is dropped: the loaded project sends what
    // it sent as stored.
    std::vector<TLayerSet> coveredOn(Keys.Count());
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const std::vector<const TContainerAbstractKey*> cover = CoveringKeys(layer);
        for (std::size_t index = 0; index < cover.size(); ++index) {
            coveredOn[index][static_cast<std::size_t>(layer)] = cover[index] != nullptr;
        }
    }
    const std::vector<bool> underShape = UnderMergedKeys();
    std::size_t dropped = 0;
    for (std::size_t index = 0; index < Keys.Count(); ++index) {
        if (underShape[index] && DropUnsent(*Keys.GetKey(index), coveredOn[index])) {
            ++dropped;
        }
    }
    return dropped;
}

}  // namespace zt
