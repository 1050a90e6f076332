/*
 * Builds the key matrix modules of a device picture. A body primitive is chosen from the model,
 * scaled, adopted and given its bitmap, and the model's grid size is copied. The data part is
 * bound when it is key matrix data. The two family controllers differ in how they make key cells:
 * the VANT/ZEPT family takes the data's keys in list order, and the QEL family walks the grid and
 * stamps each found key with its cell. UpdateFromData later refreshes each cell's shape and the
 * key's used flag, and the QEL family first clears every cell's used state.
 */
#include "picture/contrKeyMatrixes.h"

#include "model/dataAbstractKey.h"
#include "model/dataKeyMatrix.h"
#include "picture/formController.h"
#include "picture/primKeyMatrixBodies.h"

namespace zt {
namespace {

// The two QEL body kinds get a QEL keyboard primitive. VANT, and any body value not listed in the
// switch, falls through to the custom VANT primitive sized by the model's BodyWidth.
std::unique_ptr<TAbstractGraphicalPrimitive> CreateBody(TEditorContext& context,
                                                        const TKeyMatrixModel& model) {
    switch (model.Body) {
        case TMatrixBody::QEL105:
            return std::make_unique<TQELKeyboardPrimitive>(context,
                                                           TQELKeyboardPrimitive::Kind::Keys105);
        case TMatrixBody::QEL128:
            return std::make_unique<TQELKeyboardPrimitive>(context,
                                                           TQELKeyboardPrimitive::Kind::Keys128);
        case TMatrixBody::VANT:
            break;
    }
    return std::make_unique<TCustomVANTKeyMatrixPrimitive>(context, model.BodyWidth);
}

// The key's content and shape as the data say, when the data's shape is a shape at all.
void ShowKeyFromData(TAbstractKeyPrimitive& cell, TContainerAbstractKey& key) {
    // Used only ever turns on here: a key once used stays used, and a key with content becomes
    // used even if it was not before.
    key.Used = key.Used || !key.IsEmpty();
    cell.SetShape(key.Shape);
}

}  // namespace

TKeyMatrixModelController::TKeyMatrixModelController(TAbstractFormController& project,
                                                     const TAbstractContentManager* keyEditor,
                                                     TAbstractRootData* data,
                                                     const TKeyMatrixModel& model)
    : TAbstractKeyMatrixController(project, keyEditor, data), model_(model) {
    // The scale is set before the primitive is adopted, and the bitmap is allocated only after
    // both.
    std::unique_ptr<TAbstractGraphicalPrimitive> body = CreateBody(project.Context(), model);
    body->SetScale(project.GetScale());
    body->IsModule = true;
    // The reference is taken before the move, because body is empty once AdoptPrimitive has taken
    // it over.
    TAbstractGraphicalPrimitive& made = *body;
    AdoptPrimitive(std::move(body));
    made.AllocateBitmap();
    Columns = model.Columns;
    Rows = model.Rows;
    // This is null when the data part is not key matrix data, or is null. The subclass
    // constructors then add no keys, and Protected is left untouched.
    matrixData_ = dynamic_cast<TKeyMatrixData*>(data);
    if (matrixData_ != nullptr) {
        matrixData_->Protected = model.Protected;
    }
}

// Each key primitive is made with the module's body as its parent, so the body must already be
// adopted. General, and any class value not listed, gets the general key primitive.
std::unique_ptr<TAbstractKeyPrimitive> TKeyMatrixModelController::CreateKey() {
    TAbstractGraphicalPrimitive& body = *Primitive();
    switch (model_.KeyClass) {
        case TKeyClass::Protected:
            return std::make_unique<TProtectedKeyPrimitive>(body);
        case TKeyClass::GeneralLed:
            return std::make_unique<TGeneralLedKeyPrimitive>(body);
        case TKeyClass::General:
            break;
    }
    return std::make_unique<TGeneralKeyPrimitive>(body);
}

// The key's Col and Row must already be set: the label geometry, the allowed shapes and the cell
// position are all looked up from them.
void TKeyMatrixModelController::AddKey(TContainerAbstractKey& key) {
    TAbstractKeyPrimitive& cell = KeyList.Add(CreateKey());
    cell.Data = &key;
    const TLabelGeometry label = LabelGeometryAt(model_, key.Col, key.Row);
    key.LabelLeft = label.Left;
    key.LabelTop = label.Top;
    key.LabelWidth = label.Width;
    key.LabelHeight = label.Width;
    key.LabelWidthWide = label.Wide;
    key.LabelHeightTall = label.Wide;
    // The cell's pixel origin is the key's cell index times the cell side, offset by the model's
    // X0/Y0. For example, Col 2 lies two cell sides to the right of X0.
    cell.SetCellLeft(key.Col * kKeyCellSide + model_.X0);
    cell.SetCellTop(key.Row * kKeyCellSide + model_.Y0);
    // This back-pointer lets the key cell reach this controller.
    cell.Controller = this;
    // The key keeps the presence its data carries: a modular keyboard's matrices are built
    // around modules already loaded from a file, where a key made at an empty position and
    // given only a label has no content to bring it back (a new matrix starts with none).
    cell.AllowedShapes = AllowedShapesAt(model_, key.Col, key.Row);
}

TAbstractVZEPTKeyMatrixController::TAbstractVZEPTKeyMatrixController(
    TAbstractFormController& project, const TAbstractContentManager* keyEditor,
    TAbstractRootData* data, const TKeyMatrixModel& model)
    : TKeyMatrixModelController(project, keyEditor, data, model) {
    // Without key matrix data, the module shows only its body.
    if (MatrixData() == nullptr) {
        return;
    }
    // There is one cell per data key, in the data's index order, placed at the key's own Col/Row.
    for (std::size_t index = 0; index < MatrixData()->KeyCount(); ++index) {
        AddKey(*MatrixData()->GetKey(index));
    }
}

void TAbstractVZEPTKeyMatrixController::UpdateFromData() {
    for (const auto& cell : KeyList) {
        // A cell without a key is skipped.
        if (auto* key = cell->Key()) {
            ShowKeyFromData(*cell, *key);
        }
    }
}

TAbstractQELKeyMatrixController::TAbstractQELKeyMatrixController(
    TAbstractFormController& project, const TAbstractContentManager* keyEditor,
    TAbstractRootData* data, const TKeyMatrixModel& model)
    : TKeyMatrixModelController(project, keyEditor, data, model) {
    if (MatrixData() == nullptr) {
        return;
    }
    // Columns run in the outer loop and rows in the inner loop, so cells are added column by
    // column. Grid positions where KeyAt returns null get no cell.
    for (std::int32_t column = 0; column < Columns; ++column) {
        for (std::int32_t row = 0; row < Rows; ++row) {
            if (TContainerAbstractKey* key = MatrixData()->KeyAt(column, row)) {
                // The grid position is written into the key before AddKey, which reads it.
                key->Col = column;
                key->Row = row;
                AddKey(*key);
            }
        }
    }
}

void TAbstractQELKeyMatrixController::UpdateFromData() {
    for (const auto& cell : KeyList) {
        // Every cell is first reset to unused, so that used state from a previous load does not
        // survive. ShowKeyFromData then runs for each cell that has a key.
        cell->SetUsed(false);
    }
    for (const auto& cell : KeyList) {
        if (auto* key = cell->Key()) {
            ShowKeyFromData(*cell, *key);
        }
    }
}

TKeyMatrixModelController& AddKeyMatrixController(TAbstractFormController& project,
                                                  const TAbstractContentManager* keyEditor,
                                                  TAbstractRootData* data,
                                                  const TKeyMatrixModel& model) {
    // Only the QEL family gets the QEL controller; every other family is built as VANT/ZEPT.
    if (model.Family == TMatrixFamily::QEL) {
        return project.AddController<TAbstractQELKeyMatrixController>(keyEditor, data, model);
    }
    return project.AddController<TAbstractVZEPTKeyMatrixController>(keyEditor, data, model);
}

}  // namespace zt
