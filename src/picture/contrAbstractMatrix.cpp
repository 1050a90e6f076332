/*
 * Drives the key cells of one key matrix. Every lookup by cell goes through KeyAtCell, which
 * checks the column and row against Columns and Rows before asking KeyList. Placement works in two
 * steps. CanDrop and CanPlaceAt check the target and every cell its shape covers, and then
 * DropData copies the data, shape and used flag onto the key. ClearData undoes this. ShiftData
 * only moves a key container's anchor and shape, and changes no primitive.
 */
#include "picture/contrAbstractMatrix.h"

#include <algorithm>

#include "model/ContentManagement.h"
#include "model/dataAbstractKey.h"
#include "picture/editorContext.h"
#include "picture/formController.h"

namespace zt {

TAbstractKeyMatrixController::TAbstractKeyMatrixController(
    TAbstractFormController& project, const TAbstractContentManager* keyEditor,
    TAbstractRootData* data)
    : TAbstractPrimitiveConroller(project, keyEditor, data) {}

TAbstractKeyMatrixController::~TAbstractKeyMatrixController() {
    // The destructor body runs before the base class is destroyed, so the list is emptied while
    // the base part still exists.
    KeyList.Clear();
}

TAbstractKeyPrimitive* TAbstractKeyMatrixController::KeyAtCell(std::int32_t column,
                                                               std::int32_t row) const {
    // For example, column -1 or a column equal to Columns gives null, so FindByCell only ever sees
    // cells inside the matrix.
    if (column < 0 || row < 0 || column >= Columns || row >= Rows) {
        return nullptr;
    }
    return KeyList.FindByCell(column, row);
}

void TAbstractKeyMatrixController::Edit(TAbstractGraphicalPrimitive& primitive) {
    auto* key = dynamic_cast<TAbstractKeyPrimitive*>(&primitive);
    if (key == nullptr) {
        return;
    }
    // Only an unused key is marked used and the project flagged as modified. A key that is already
    // used goes straight to the editor.
    if (!key->Used()) {
        key->SetUsed(true);
        if (key->Bitmap() != nullptr) {
            key->Repaint();
        }
        if (TAbstractFormController* project = Project()) {
            project->SetModified();
        }
    }
    // The editor opens both for a key made just now and for one that already existed.
    if (KeyEditor() != nullptr) {
        KeyEditor()->EditKey();
    }
}

void TAbstractKeyMatrixController::ClearData(TAbstractGraphicalPrimitive& primitive) {
    auto* key = dynamic_cast<TAbstractKeyPrimitive*>(&primitive);
    if (key == nullptr) {
        return;
    }
    if (key->Data != nullptr) {
        key->Data->Clear();
    }
    // Resetting the shape and the used flag lets CanPlaceAt accept this key again, either as a
    // target or as a neighbour.
    key->SetShape(goCenter);
    key->SetUsed(false);
    key->Invalidate();
}

bool TAbstractKeyMatrixController::CanDrop(std::int32_t column, std::int32_t row,
                                           const TAbstractDataContainer& data) {
    return CanPlaceAt(column, row, data);
}

void TAbstractKeyMatrixController::DropData(bool select, std::int32_t column, std::int32_t row,
                                            const TAbstractDataContainer& data) {
    // By cell, not by list index: a cell outside the matrix never writes into another key.
    TAbstractKeyPrimitive* key = KeyAtCell(column, row);
    const auto* source = dynamic_cast<const TContainerAbstractKey*>(&data);
    // Any missing piece leaves the key unchanged and selects nothing.
    if (key == nullptr || key->Data == nullptr || source == nullptr) {
        return;
    }
    key->Data->Assign(data);
    key->SetUsed(true);
    key->SetShape(source->Shape);
    if (key->Bitmap() != nullptr) {
        key->Repaint();
    }
    key->Invalidate();
    // The key joins the selection only when the caller asks for it and a project exists.
    if (select && Project() != nullptr) {
        Project()->Context().Selection().Add(*key);
    }
}

TAbstractGraphicalPrimitive* TAbstractKeyMatrixController::FindPrimitiveAtCell(std::int32_t column,
                                                                               std::int32_t row) {
    return KeyAtCell(column, row);
}

bool TAbstractKeyMatrixController::CanPlaceAt(std::int32_t column, std::int32_t row,
                                              const TAbstractDataContainer& data) {
    const auto* source = dynamic_cast<const TContainerAbstractKey*>(&data);
    if (source == nullptr) {
        return false;
    }
    const TAbstractKeyPrimitive* target = KeyAtCell(column, row);
    // The target must exist, be unused, allow the source's shape and accept the data, in that
    // order.
    if (target == nullptr || target->Used() || !ShapeSetHas(target->AllowedShapes, source->Shape) ||
        target->Data == nullptr || !target->Data->CanAssign(data)) {
        return false;
    }
    // Kept in a variable: the cells must outlive the loop over them.
    const TShapeCells cells = CellsOfShape(source->Shape, column, row);
    // Every covered cell must pass the same checks as the target, apart from the shape check.
    for (const TCell& cell : cells.Covered()) {
        const TAbstractKeyPrimitive* neighbour = KeyAtCell(cell.Col, cell.Row);
        if (neighbour == nullptr || neighbour->Used() || neighbour->Data == nullptr ||
            !neighbour->Data->CanAssign(data)) {
            return false;
        }
    }
    return true;
}

void TAbstractKeyMatrixController::ShiftData(TAbstractDataContainer& data, std::int32_t dx,
                                             std::int32_t dy) {
    auto* key = dynamic_cast<TContainerAbstractKey*>(&data);
    if (key == nullptr || !IsShape(key->Shape)) {
        return;
    }
    // Clamping keeps each index in the range 0 to 2. For example, dx = 5 becomes 1 and reads
    // column 2 of the table.
    dx = std::clamp(dx, -1, 1);
    dy = std::clamp(dy, -1, 1);
    const std::uint8_t shifted = ShapeShiftTable[key->Shape][static_cast<std::size_t>(dx + 1)]
                                                [static_cast<std::size_t>(dy + 1)];
    // When the table gives back the same shape, the anchor stays where it is.
    if (shifted != key->Shape) {
        key->Shape = shifted;
        key->Col += dx;
        key->Row += dy;
    }
}

}  // namespace zt
