// Key cells of a key matrix: their shapes, and merging and splitting by clicks on the edges of
// a selected key.

#include "picture/primKeys.h"

#include <string_view>

#include "base/cp1251.h"
#include "model/dataAbstractKey.h"
#include "picture/contrTemplate.h"
#include "picture/editorContext.h"
#include "picture/formController.h"

namespace zt {
namespace {

// The edge zones are this many screen pixels wide at every zoom.
constexpr std::int32_t kEdgeZone = 10;

// Returns -1 for the near edge zone, 1 for the far one and 0 in between. For a size of 66,
// positions 0 to 9 give -1, positions 56 to 65 give 1, and anything else gives 0. When the size is
// under 20 the zones overlap, and the near zone wins.
std::int32_t ZoneOf(std::int32_t position, std::int32_t size) {
    if (position < kEdgeZone) {
        return -1;
    }
    return position >= size - kEdgeZone ? 1 : 0;
}

}  // namespace

TAbstractKeyPrimitive::TAbstractKeyPrimitive(TAbstractGraphicalPrimitive& body)
    : TAbstractGraphicalPrimitive(TChildOf{body}) {
    SetWidth(kKeyCellSide);
    SetHeight(kKeyCellSide);
}

TContainerAbstractKey* TAbstractKeyPrimitive::Key() const {
    // Null both when there is no data item and when it is not a key.
    return dynamic_cast<TContainerAbstractKey*>(Data);
}

bool TAbstractKeyPrimitive::Used() const {
    // A cell without key data never counts as Used.
    const TContainerAbstractKey* key = Key();
    return key != nullptr && key->Used;
}

void TAbstractKeyPrimitive::SetUsed(bool used) {
    // Does nothing without key data, so Used() stays false for such a cell.
    if (TContainerAbstractKey* key = Key()) {
        key->Used = used;
    }
}

void TAbstractKeyPrimitive::SetCellLeft(std::int32_t value) {
    // The cell value and the bounds are set together; SetShape later grows the bounds from the
    // cell rectangle, which stays the key's base.
    cellLeft_ = value;
    SetLeft(value);
}

void TAbstractKeyPrimitive::SetCellTop(std::int32_t value) {
    cellTop_ = value;
    SetTop(value);
}

void TAbstractKeyPrimitive::SetCellWidth(std::int32_t value) {
    cellWidth_ = value;
    SetWidth(value);
}

void TAbstractKeyPrimitive::SetCellHeight(std::int32_t value) {
    cellHeight_ = value;
    SetHeight(value);
}

TRect TAbstractKeyPrimitive::GetCellRect() const {
    // The far edges are exclusive: right is left plus width.
    return {cellLeft_, cellTop_, cellLeft_ + cellWidth_, cellTop_ + cellHeight_};
}

QString TAbstractKeyPrimitive::GetCaption() const {
    const TContainerAbstractKey* key = Key();
    // The caption is stored in CP1251 and converted through UTF-8; without key data the caption is
    // empty.
    return key != nullptr ? QString::fromStdString(Cp1251ToUtf8(key->Caption)) : QString();
}

TCp1251Text TAbstractKeyPrimitive::CaptionText() const {
    const TContainerAbstractKey* key = Key();
    // Without key data the view is empty.
    return TCp1251Text(key != nullptr ? std::string_view(key->Caption) : std::string_view());
}

TRect TAbstractKeyPrimitive::GetHitRect() const {
    // Hit testing uses the single cell scaled to pixels, not the grown bounds; each of the four
    // values is rounded separately, so at a scale of 1.5 a cell at 66 with a width of 66 becomes
    // 99 and 99.
    const std::int32_t left = RoundHalfEven(cellLeft_ * Scale());
    const std::int32_t top = RoundHalfEven(cellTop_ * Scale());
    return {left, top, left + RoundHalfEven(cellWidth_ * Scale()),
            top + RoundHalfEven(cellHeight_ * Scale())};
}

TAbstractKeyPrimitive* TAbstractKeyPrimitive::KeyAtCell(std::int32_t column,
                                                        std::int32_t row) const {
    // Cells are found through the controller, so without one no neighbour can be found; a
    // primitive at the cell that is not a key also counts as none.
    if (Controller == nullptr) {
        return nullptr;
    }
    return dynamic_cast<TAbstractKeyPrimitive*>(Controller->FindPrimitiveAtCell(column, row));
}

bool TAbstractKeyPrimitive::CoversCell(std::int32_t column, std::int32_t row) const {
    const TContainerAbstractKey* key = Key();
    if (key == nullptr) {
        return false;
    }
    // The covered cells are computed from the current shape at the key's own column and row.
    const TShapeCells cells = CellsOfShape(shape_, key->Col, key->Row);
    for (const TCell& cell : cells.Covered()) {
        if (cell.Col == column && cell.Row == row) {
            return true;
        }
    }
    return false;
}

bool TAbstractKeyPrimitive::CanApplyShape(std::int32_t column, std::int32_t row, int shape) const {
    const TAbstractKeyPrimitive* target = KeyAtCell(column, row);
    // The anchor cell must exist and must allow the shape; whether it is Used is not checked here.
    if (target == nullptr || !ShapeSetHas(target->AllowedShapes, shape)) {
        return false;
    }
    // Kept in a variable: the cells must outlive the loop over them.
    const TShapeCells cells = CellsOfShape(shape, column, row);
    for (const TCell& cell : cells.Covered()) {
        const TAbstractKeyPrimitive* neighbour = KeyAtCell(cell.Col, cell.Row);
        // A covered cell off the matrix rules the shape out.
        if (neighbour == nullptr) {
            return false;
        }
        // A cell already covered by this key may be taken again even though it is Used; any other
        // Used cell blocks the shape.
        if (!CoversCell(cell.Col, cell.Row) && neighbour->Used()) {
            return false;
        }
    }
    return true;
}

void TAbstractKeyPrimitive::SetShape(int shape) {
    if (!IsShape(shape)) {
        // Any value that is not a shape falls back to a single key.
        shape = goCenter;
    }
    const std::uint8_t bits = NeighbourSet[static_cast<std::size_t>(shape)];
    // Only a key that had grown has a larger area to wipe; a single key is drawn over in place.
    if (shape_ != goCenter && Parent() != nullptr && Bitmap() != nullptr) {
        // The old, larger key is wiped.
        Parent()->EraseChild(*this);
        Invalidate();
    }
    const TContainerAbstractKey* key = Key();
    // Without key data the neighbours are looked up around cell (0, 0).
    const std::int32_t column = key != nullptr ? key->Col : 0;
    const std::int32_t row = key != nullptr ? key->Row : 0;
    // The bounds start again from the single cell, so cells given up shrink the key.
    TRect bounds = GetCellRect();
    // Each bit stands for one neighbour. For example, old bits 011 and new bits 001 keep neighbour
    // 0 hidden and add it to the bounds, free neighbour 1, and skip neighbour 2, which is in
    // neither set.
    for (std::size_t bit = 0; bit < NeighbourOffset.size(); ++bit) {
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << bit);
        const bool before = (neighbourBits_ & mask) != 0;
        const bool after = (bits & mask) != 0;
        if (!before && !after) {
            continue;
        }
        TAbstractKeyPrimitive* cell =
            KeyAtCell(column + NeighbourOffset[bit].dx, row + NeighbourOffset[bit].dy);
        if (cell == nullptr) {
            continue;
        }
        if (before && !after) {
            // A freed cell becomes an empty position again and is repainted at once when it has a
            // bitmap.
            cell->SetVisible(true);
            cell->SetUsed(false);
            if (cell->Bitmap() != nullptr) {
                cell->Repaint();
            }
            cell->Invalidate();
        } else {
            // Taken now or kept: hidden and holding a key, also when the data were reloaded.
            cell->SetVisible(false);
            cell->SetUsed(true);
            bounds = bounds.United(cell->GetCellRect());
        }
    }
    SetLeft(bounds.Left);
    SetTop(bounds.Top);
    SetWidth(bounds.Width());
    SetHeight(bounds.Height());
    // The neighbour bits are stored only after the loop, because the loop compares the new bits
    // against the old ones.
    neighbourBits_ = bits;
    shape_ = static_cast<std::uint8_t>(shape);
    if (TContainerAbstractKey* data = Key()) {
        // The shape is written back to the key data, so it is kept with the key's content.
        data->Shape = shape_;
    }
}

const TEdgeAction* TAbstractKeyPrimitive::ApplicableEdgeAction(std::int32_t x,
                                                               std::int32_t y) const {
    const TContainerAbstractKey* key = Key();
    if (key == nullptr) {
        return nullptr;
    }
    // The zones are measured in pixels of the current bounds, so they keep the same width at every
    // zoom.
    const std::int32_t dx = ZoneOf(x, GetPixelWidth());
    const std::int32_t dy = ZoneOf(y, GetPixelHeight());
    // The middle of the key has no action.
    if (dx == 0 && dy == 0) {
        return nullptr;
    }
    const TEdgeAction& action = EdgeActionFor(shape_, dx, dy);
    // The shape is checked at the cell the action names, which is the key's cell moved by the
    // action's offset.
    if (!CanApplyShape(key->Col + action.Column, key->Row + action.Row, action.Shape)) {
        return nullptr;
    }
    return &action;
}

void TAbstractKeyPrimitive::SetEdgeHot(bool hot) {
    edgeHot_ = hot;
}

void TAbstractKeyPrimitive::MouseMove(TShiftState shift, std::int32_t x, std::int32_t y) {
    // Only a selected key with a key in it reacts, and not while the left or right button is held,
    // so a drag leaves the cursor alone.
    if (!Selected() || !Used() || shift.Has(TShiftFlag::Left) || shift.Has(TShiftFlag::Right)) {
        return;
    }
    const TEdgeAction* action = ApplicableEdgeAction(x, y);
    Context().Services().cursors.SetCursor(action != nullptr ? action->Cursor : kDefaultCursor);
    // A hot edge makes CanDrag false, so a press in an edge zone does not start a drag.
    SetEdgeHot(action != nullptr);
}

void TAbstractKeyPrimitive::MouseEnter() {
    // Redrawn on entry and exit so the hover look changes; the invalidation makes the window show
    // it.
    if (Bitmap() != nullptr) {
        Draw();
    }
    Invalidate();
}

void TAbstractKeyPrimitive::MouseLeave() {
    if (Bitmap() != nullptr) {
        Draw();
    }
    Invalidate();
    // A zone left behind must not keep the key from being dragged later.
    SetEdgeHot(false);
    Context().Services().cursors.SetCursor(kDefaultCursor);
}

bool TAbstractKeyPrimitive::MouseDown(TMouseButton button, TShiftState /*shift*/, std::int32_t x,
                                      std::int32_t y) {
    // True only for a left press inside an applicable edge zone of a selected key that is Used.
    return Used() && Selected() && button == TMouseButton::Left &&
           ApplicableEdgeAction(x, y) != nullptr;
}

void TAbstractKeyPrimitive::MouseUp(TMouseButton button, TShiftState /*shift*/, std::int32_t /*x*/,
                                    std::int32_t /*y*/) {
    // Only the right button opens the key's popup; the other buttons do nothing here.
    if (button == TMouseButton::Right) {
        Context().KeyPopup().Open(*this);
    }
}

void TAbstractKeyPrimitive::Click(std::int32_t x, std::int32_t y) {
    // The action is looked up again at the point of the click, so a zone that is no longer
    // applicable does nothing.
    const TEdgeAction* action = Selected() ? ApplicableEdgeAction(x, y) : nullptr;
    TAbstractPrimitiveConroller* controller = Controller;
    if (action == nullptr || controller == nullptr) {
        return;
    }
    // Key() is not null here, since ApplicableEdgeAction finds no action without key data.
    const TContainerAbstractKey& key = *Key();
    // The new anchor is the key's cell moved by the action's offset: a key at (3, 2) with an
    // offset of (-1, 0) is dropped at (2, 2).
    const std::int32_t column = key.Col + action->Column;
    const std::int32_t row = key.Row + action->Row;
    const TPoint origin = AbsoluteOrigin();
    const TPoint pointer{origin.X + x, origin.Y + y};
    // The content is cloned before ClearData, so it survives when this cell is cleared, and the
    // target column, row and pointer were taken from it before.
    std::unique_ptr<TAbstractDataContainer> content = key.Clone();
    static_cast<TContainerAbstractKey&>(*content).Shape = action->Shape;

    TSelectedPrimitivesList& selection = Context().Selection();
    controller->ClearData(*this);
    // Out of the selection without telling anyone, and unmarked: when the content moves to
    // another cell this one must not go on looking (and acting) selected.
    selection.MarkDeselected(*this);
    selection.Forget(*this);
    SetEdgeHot(false);
    // Dropping the content with its new shape at the target cell applies the merge or split there.
    controller->DropData(true, column, row, *content);
    if (Bitmap() != nullptr) {
        Repaint();
    }
    // The selection is announced only when the anchor moved; a shape change in place keeps the
    // same selected cell.
    if (action->Column != 0 || action->Row != 0) {
        selection.NotifySelectionChanged();
    }
    // The pointer was taken in content pixels before the change, so the cursor can follow
    // whichever key is now under it.
    if (TAbstractKeyPrimitive* anchor = KeyAtCell(column, row)) {
        HoverAfterEdgeClick(pointer, *anchor);
    }
    if (TAbstractFormController* project = controller->Project()) {
        project->SetModified();
    }
}

void TAbstractKeyPrimitive::HoverAfterEdgeClick(TPoint contentPoint,
                                                TAbstractKeyPrimitive& anchor) {
    const TPoint origin = anchor.AbsoluteOrigin();
    const std::int32_t x = contentPoint.X - origin.X;
    // The content point is turned into the anchor's own pixels.
    const std::int32_t y = contentPoint.Y - origin.Y;
    // A hidden anchor, or a point outside it, gets the default cursor and is not made hot.
    if (!anchor.Visible() || x < 0 || y < 0 || x >= anchor.GetPixelWidth() ||
        y >= anchor.GetPixelHeight()) {
        Context().Services().cursors.SetCursor(kDefaultCursor);
        return;
    }
    TMouseState& mouse = Context().Mouse();
    // The hot primitive changes only when it is another one, so the old one is cleared first.
    if (mouse.HotPrimitive != &anchor) {
        if (mouse.HotPrimitive != nullptr) {
            mouse.HotPrimitive->ClearHot();
        }
        anchor.MakeHot();
    }
    // The empty shift state has no buttons, so MouseMove recomputes the cursor and the hot edge
    // for the anchor.
    anchor.MouseMove({}, x, y);
}

void TAbstractKeyPrimitive::DblClick(std::int32_t /*x*/, std::int32_t /*y*/) {
    if (Controller != nullptr) {
        // A double click opens the key in the controller's editor.
        Controller->Edit(*this);
    }
}

void TAbstractKeyPrimitive::DoSelect() {
    if (Bitmap() != nullptr) {
        Repaint();
    }
    Invalidate();
}

void TAbstractKeyPrimitive::DoDeselect() {
    // MouseMove ignores keys that are not selected, so the hot edge is cleared here, or the key
    // could no longer be dragged.
    SetEdgeHot(false);
    if (Bitmap() != nullptr) {
        Repaint();
    }
    Invalidate();
}

TAbstractKeyPrimitive& TAbstractKeyList::Add(std::unique_ptr<TAbstractKeyPrimitive> key) {
    // The list takes ownership; the returned reference is to the stored key.
    items_.push_back(std::move(key));
    return *items_.back();
}

TAbstractKeyPrimitive* TAbstractKeyList::GetItem(std::size_t index) const {
    // An index past the end gives null.
    return index < items_.size() ? items_[index].get() : nullptr;
}

// A linear search over any data item with that cell, not only keys; the first match in list order
// wins.
TAbstractKeyPrimitive* TAbstractKeyList::FindByCell(std::int32_t column, std::int32_t row) const {
    for (const auto& key : items_) {
        const TAbstractDataContainer* data = key->Data;
        if (data != nullptr && data->Col == column && data->Row == row) {
            return key.get();
        }
    }
    return nullptr;
}

}  // namespace zt
