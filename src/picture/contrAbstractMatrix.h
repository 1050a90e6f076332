#pragma once

#include <cstdint>

#include "picture/contrTemplate.h"
#include "picture/primKeys.h"

namespace zt {

class TKeyMatrixData;

// A key matrix module: one key cell per key of a key matrix, on a drawn keyboard body. It
// places, clears, moves and re-anchors key data in its cells and opens the key editor. Cells
// are the controller's own (column, row).
class TAbstractKeyMatrixController : public TAbstractPrimitiveConroller {
  public:
    // keyEditor: the content manager whose key editor opens for the keys.
    TAbstractKeyMatrixController(TAbstractFormController& project,
                                 const TAbstractContentManager* keyEditor, TAbstractRootData* data);
    // The keys go before the body that holds them.
    ~TAbstractKeyMatrixController() override;

    // The key cells in the key data's list order (column by column).
    TAbstractKeyList KeyList;
    const TAbstractContentManager* KeyEditor() const { return Editor(); }

    // A double click or the key-properties item: an empty position becomes a key, then the
    // key editor opens for the selection.
    void Edit(TAbstractGraphicalPrimitive& primitive) override;
    // The key becomes an empty position; the cells it covered are released.
    void ClearData(TAbstractGraphicalPrimitive& primitive) override;
    bool CanDrop(std::int32_t column, std::int32_t row,
                 const TAbstractDataContainer& data) override;
    // Places key data at a cell of this matrix; nothing for a cell outside it.
    void DropData(bool select, std::int32_t column, std::int32_t row,
                  const TAbstractDataContainer& data) override;
    TAbstractGraphicalPrimitive* FindPrimitiveAtCell(std::int32_t column,
                                                     std::int32_t row) override;
    // Whether key data fit at the cell: the cell and every further cell of the data's shape
    // exist, are free and take the data, and the cell allows the shape.
    bool CanPlaceAt(std::int32_t column, std::int32_t row,
                    const TAbstractDataContainer& data) override;
    void ShiftData(TAbstractDataContainer& data, std::int32_t dx, std::int32_t dy) override;

  protected:
    TAbstractKeyPrimitive* KeyAtCell(std::int32_t column, std::int32_t row) const;
};

}  // namespace zt
