#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/dataAbstractKey.h"
#include "model/datatemplate.h"

namespace zt {

// The key-matrix part of a project. Keys are stored column by column: the key of column c
// and row r has list index c * Rows + r, and that index is its Position.
class TKeyMatrixData : public TAbstractRootData {
public:
    // No device has more than this many columns or rows; sizes read from outside are held
    // to it so that a damaged file cannot make the program allocate without bound.
    static constexpr std::int32_t kMaxSide = 255;

    explicit TKeyMatrixData(const TAbstractContentManager* contentManager = nullptr)
        : TAbstractRootData(contentManager), Keys(contentManager) {}

    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
    TKeyContainerList Keys;
    // The matrix has protected (sealed) keys.
    bool Protected = false;
    // Settings of the protected-key labels, and a reserved word kept and stored with them.
    std::uint8_t LabelRadius = 50;
    std::uint8_t LabelScale = 90;  // percent
    std::uint8_t LabelThickness = 2;
    std::uint32_t LabelReserved = 0;

    // Replaces all keys by cols x rows new keys; sizes are held to 0..kMaxSide.
    void SetSize(std::int32_t cols, std::int32_t rows);
    // The same with only count keys (the last column then holds fewer): the 129-key matrix
    // of 17 columns of 8, the 65-key one of 9 columns of 8.
    void SetSizeCount(std::int32_t cols, std::int32_t rows, std::int32_t count);

    std::size_t KeyCount() const { return Keys.Count(); }
    TContainerAbstractKey* GetKey(std::size_t index) const { return Keys.GetKey(index); }
    // The key of that cell; nothing when the column or row lies outside the matrix or the
    // cell has no key (the short last column).
    TContainerAbstractKey* KeyAt(std::int32_t col, std::int32_t row) const;
    // The keys of the further cells a merged key covers, in any of the eight directions;
    // cells outside the matrix are left out. Empty for a single key.
    std::vector<const TContainerAbstractKey*> CoveredKeys(const TContainerAbstractKey& key) const;
    // Per list index, the merged key whose shape covers that cell on the layer (one that is
    // not empty there), or nothing. The merged key is what the user sees in the cell, so it
    // is what the cell sends, whatever the cell's own key still holds. Where two merged keys
    // reach one cell, the later in list order.
    std::vector<const TContainerAbstractKey*> CoveringKeys(int layer) const;
    void ClearKeys();

    // Whether the matrix has this size and number of keys.
    bool HasGeometry(std::int32_t cols, std::int32_t rows, std::int32_t count) const;
    // Gives the matrix another size, keeping every key whose cell exists in the new size.
    void Reshape(std::int32_t cols, std::int32_t rows, std::int32_t count);

    // From a key matrix only: copies the label settings, clears every key, then assigns each
    // source key to the key of the same column and row here; source keys without such a
    // cell are skipped. Rows, Cols and Protected stay.
    void Assign(const TAbstractRootData& source) override;

    // Holds the size to its bounds and the key list to the size, numbers every key by its
    // place, brings key types, shapes and layers into range, makes single keys of the keys
    // whose shape reaches past the matrix or whose cell another merged key covers, and drops
    // what the cells a merged key covers never send.
    std::size_t Validate() override;

private:
    // Per list index, whether the shape of a merged key covers the cell.
    std::vector<bool> UnderMergedKeys() const;
    // A merged key whose cell another merged key covers is hidden under it, and so are the
    // cells it covers itself, though the keyboard sends what they hold: no editor makes such
    // a key, but a file or an image read back may give one. It goes back to one cell, and the
    // cells it covered are keys of their own again, each with what it holds. All are judged
    // on the shapes as given, so the result does not depend on the keys' order: of a chain A
    // over B over C only A stays merged, and of two keys that cover each other's cells
    // neither does. Gives how many keys went back to one cell.
    std::size_t SingleMergedKeysUnderOthers();
    // A cell under a merged key keeps only what the compilers send of it: its data on the
    // layers where the merged key has content is dropped (the merged key is sent there), and
    // a cell that then sends nothing is emptied whole, label included. Its data on the merged
    // key's empty layers stays, so an image read back compiles to the same image. Gives how
    // many cells changed.
    std::size_t DropCoveredKeys();
};

}  // namespace zt
