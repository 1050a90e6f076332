#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/dataid.h"
#include "picture/geometry.h"
#include "picture/pictureTypes.h"

namespace zt {

class TAbstractDataContainer;
class TAbstractGraphicalPrimitive;
class TEditorContext;

// A list of primitives that owns none of them.
class TCustomGraphicalPrimitivesList {
  public:
    using Items = std::vector<TAbstractGraphicalPrimitive*>;

    std::size_t Count() const { return items_.size(); }
    bool IsEmpty() const { return items_.empty(); }
    // The primitive at an index, none outside the list.
    TAbstractGraphicalPrimitive* GetItem(std::size_t index) const;
    bool Contains(const TAbstractGraphicalPrimitive& primitive) const;
    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }

    // The first primitive, searched depth first (a primitive, then its children, then the next
    // item), that shows the data item; none when no primitive shows it.
    TAbstractGraphicalPrimitive* FindByData(const TAbstractDataContainer* data) const;
    // The same by the data item's identity, which compile messages keep.
    TAbstractGraphicalPrimitive* FindByDataId(DataId id) const;

  protected:
    void Append(TAbstractGraphicalPrimitive& primitive) { items_.push_back(&primitive); }
    // Removes every occurrence; false when the primitive was not in the list.
    bool RemoveItem(const TAbstractGraphicalPrimitive& primitive);
    void ClearItems() { items_.clear(); }

    Items items_;
};

// The children of a primitive, or the top-level primitives (modules) of a project: painted
// in list order, hit in list order, and the entry of mouse input (in pixels relative to the
// owner's pixel bounds; a list hands a point to an item after subtracting the item's pixel
// left and top).
class TAbstractGraphicalPrimitiveList : public TCustomGraphicalPrimitivesList {
  public:
    // owner: the primitive whose children the list holds; none for a project's top level.
    TAbstractGraphicalPrimitiveList(TEditorContext& context, TAbstractGraphicalPrimitive* owner);
    ~TAbstractGraphicalPrimitiveList();
    TAbstractGraphicalPrimitiveList(const TAbstractGraphicalPrimitiveList&) = delete;
    TAbstractGraphicalPrimitiveList& operator=(const TAbstractGraphicalPrimitiveList&) = delete;

    TAbstractGraphicalPrimitive* Owner() const { return owner_; }
    bool IsTopLevel() const { return owner_ == nullptr; }
    TEditorContext& Context() const { return context_; }

    // Appends a top-level primitive (a primitive stands in one top-level list at a time and
    // leaves it when it is destroyed). Children join their parent's list when created.
    void Add(TAbstractGraphicalPrimitive& primitive);
    void Remove(TAbstractGraphicalPrimitive& primitive);
    // Empties a top-level list without freeing anything (a child list always holds its
    // owner's children).
    void Reset();

    // Repaint on every item, index 0 first.
    void PaintAll();
    void SetScale(double scale);

    // The first visible item whose pixel bounds hold the point: where the mouse goes.
    TAbstractGraphicalPrimitive* HitTestVisible(std::int32_t x, std::int32_t y) const;
    // The first item, visible or not, whose hit rectangle holds the point: the cell under it.
    TAbstractGraphicalPrimitive* HitTestCell(std::int32_t x, std::int32_t y) const;

    // Mouse and key input; each answers whether an item took it.
    bool MouseDown(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
    bool MouseMove(TShiftState shift, std::int32_t x, std::int32_t y);
    bool MouseUp(TMouseButton button, TShiftState shift, std::int32_t x, std::int32_t y);
    bool Click(std::int32_t x, std::int32_t y);
    bool DblClick(std::int32_t x, std::int32_t y);
    void KeyDown(int key, TShiftState shift);
    void KeyUp(int key, TShiftState shift);

    // The rubber band, on a project's top-level list.
    void BeginRubberBand(TBandHold hold);
    void EndRubberBand();
    void CancelRubberBand();
    // rect in pixels of the owner: with neither Shift nor Ctrl the band replaces the
    // selection as it was when the band began, with Shift it adds to it, with Ctrl it removes
    // from it.
    void SelectInRect(const TRect& rect, TShiftState shift);

  private:
    friend class TAbstractGraphicalPrimitive;  // children join and leave their parent's list

    TEditorContext& context_;
    TAbstractGraphicalPrimitive* owner_;
};

}  // namespace zt
