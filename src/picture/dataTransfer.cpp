/*
 * Moves the selected primitives' data between a list and the project grid, with each cell kept
 * relative to one primitive p. CopySelection turns each selected item's module cell into a project
 * cell (module origin plus cell) and subtracts p's project cell. CanPasteHere and PasteHere add
 * p's project cell back through CellOf and pass the list to the project's CanDropData and
 * DropData. CutSelection copies before deleting, so the list is filled while the selected
 * primitives still exist.
 */
#include "picture/dataTransfer.h"

#include <vector>

#include "picture/contrTemplate.h"
#include "picture/editorContext.h"
#include "picture/formController.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

// The project and project cell of p's data item, when p has all three.
struct ProjectCell {
    // Stays null when p lacks data, a controller or a project; callers test it before using the
    // cell.
    TAbstractFormController* project = nullptr;
    std::int32_t column = 0;
    std::int32_t row = 0;
};

ProjectCell CellOf(const TAbstractGraphicalPrimitive& p) {
    if (p.Data == nullptr || p.Controller == nullptr || p.Controller->Project() == nullptr) {
        return {};
    }
    // Module origin plus module cell: a key at cell (2, 1) of a module whose first column is 10
    // lies at project cell (12, 1).
    return {p.Controller->Project(), p.Controller->GetOriginX() + p.Data->Col,
            p.Controller->GetOriginY() + p.Data->Row};
}

}  // namespace

void CopySelection(const TAbstractGraphicalPrimitive& p, TCustomDataContainerList& list) {
    list.Clear();
    const TAbstractPrimitiveConroller* controller = p.Controller;
    if (controller == nullptr || p.Data == nullptr) {
        return;
    }
    // A multi-cell key pressed on one of its further cells is re-anchored to the pressed cell;
    // a cell of another module (or without data) re-anchors nothing.
    TEditorContext& context = p.Context();
    const TAbstractGraphicalPrimitive* pressed = context.Mouse().AnchorCell;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    if (pressed != nullptr && pressed->Data != nullptr && pressed->Controller == controller) {
        dx = pressed->Data->Col - p.Data->Col;
        dy = pressed->Data->Row - p.Data->Row;
    }
    const std::vector<TAbstractGraphicalPrimitive*> members(context.Selection().begin(),
                                                            context.Selection().end());
    for (const TAbstractGraphicalPrimitive* member : members) {
        std::unique_ptr<TAbstractDataContainer> copy = member->ClonePrimitiveData();
        if (copy == nullptr || member->Controller == nullptr) {
            continue;
        }
        // The member's project column minus p's project column. With p at project column 12 and a
        // member at origin 0, cell 5, the copy's Col becomes 5 - 12 = -7.
        copy->Col =
            member->Controller->GetOriginX() + copy->Col - controller->GetOriginX() - p.Data->Col;
        copy->Row =
            member->Controller->GetOriginY() + copy->Row - controller->GetOriginY() - p.Data->Row;
        p.Controller->ShiftData(*copy, dx, dy);
        list.Add(std::move(copy));
    }
}

void CutSelection(const TAbstractGraphicalPrimitive& p, TCustomDataContainerList* list) {
    if (list != nullptr) {
        CopySelection(p, *list);
    }
    p.Context().Selection().DeleteSelectedPrimitives();
}

bool CanPasteHere(const TAbstractGraphicalPrimitive& p, const TCustomDataContainerList& list) {
    const ProjectCell cell = CellOf(p);
    return cell.project != nullptr && cell.project->CanDropData(cell.column, cell.row, list);
}

void PasteHere(const TAbstractGraphicalPrimitive& p, const TCustomDataContainerList& list) {
    const ProjectCell cell = CellOf(p);
    if (cell.project != nullptr) {
        cell.project->DropData(true, cell.column, cell.row, list);
    }
}

}  // namespace zt
