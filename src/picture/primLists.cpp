/*
 * Holds primitives by pointer without owning them, and searches them and their children depth
 * first. Each top-level list records itself in a primitive's topLevelList_ when it takes that
 * primitive, and clears the link when it drops it, so a primitive sits in at most one top-level
 * list. Lists that have an owner ignore Add, Remove and Reset. Painting, scaling and hit tests
 * walk items_ in list order, so the earliest match wins a hit test.
 */
#include "picture/primLists.h"

#include <algorithm>

#include "model/datacontainer.h"
#include "picture/primTemplate.h"

namespace zt {
namespace {

// Checks an item before its children and its children before the next item, returning the first
// match or null.
template <typename Matches>
TAbstractGraphicalPrimitive* FindDepthFirst(const TCustomGraphicalPrimitivesList& list,
                                            const Matches& matches) {
    for (TAbstractGraphicalPrimitive* item : list) {
        if (matches(*item)) {
            return item;
        }
        if (TAbstractGraphicalPrimitive* found = FindDepthFirst(item->Children(), matches)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// An index out of range gives null rather than failing.
TAbstractGraphicalPrimitive* TCustomGraphicalPrimitivesList::GetItem(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

bool TCustomGraphicalPrimitivesList::Contains(const TAbstractGraphicalPrimitive& primitive) const {
    return std::find(items_.begin(), items_.end(), &primitive) != items_.end();
}

bool TCustomGraphicalPrimitivesList::RemoveItem(const TAbstractGraphicalPrimitive& primitive) {
    // std::erase removes every matching pointer and returns how many it removed.
    return std::erase(items_, &primitive) > 0;
}

TAbstractGraphicalPrimitive* TCustomGraphicalPrimitivesList::FindByData(
    const TAbstractDataContainer* data) const {
    // A null pointer would match every primitive that has no data, so it is refused up front.
    if (data == nullptr) {
        return nullptr;
    }
    return FindDepthFirst(*this,
                          [data](const TAbstractGraphicalPrimitive& p) { return p.Data == data; });
}

TAbstractGraphicalPrimitive* TCustomGraphicalPrimitivesList::FindByDataId(DataId id) const {
    if (id.IsNone()) {
        return nullptr;
    }
    return FindDepthFirst(*this, [id](const TAbstractGraphicalPrimitive& p) {
        // Primitives with no data are skipped before their identity is read.
        return p.Data != nullptr && p.Data->Id() == id;
    });
}

TAbstractGraphicalPrimitiveList::TAbstractGraphicalPrimitiveList(TEditorContext& context,
                                                                 TAbstractGraphicalPrimitive* owner)
    : context_(context), owner_(owner) {}

TAbstractGraphicalPrimitiveList::~TAbstractGraphicalPrimitiveList() {
    // Resetting clears each item's back link, so no top-level primitive keeps pointing at a
    // destroyed list.
    Reset();
}

void TAbstractGraphicalPrimitiveList::Add(TAbstractGraphicalPrimitive& primitive) {
    // Only a top-level list accepts the primitive, only a primitive with no parent can be added,
    // and duplicates are ignored. A primitive already in another list leaves that list first.
    if (!IsTopLevel() || primitive.parent_ != nullptr || Contains(primitive)) {
        return;
    }
    if (primitive.topLevelList_ != nullptr) {
        primitive.topLevelList_->Remove(primitive);
    }
    Append(primitive);
    primitive.topLevelList_ = this;
}

void TAbstractGraphicalPrimitiveList::Remove(TAbstractGraphicalPrimitive& primitive) {
    // The back link is cleared only when the primitive was actually found in this list.
    if (IsTopLevel() && RemoveItem(primitive)) {
        primitive.topLevelList_ = nullptr;
    }
}

void TAbstractGraphicalPrimitiveList::Reset() {
    if (IsTopLevel()) {
        // The back links are cleared before the pointers are dropped, while the items can still be
        // reached.
        for (TAbstractGraphicalPrimitive* item : items_) {
            item->topLevelList_ = nullptr;
        }
        ClearItems();
    }
}

void TAbstractGraphicalPrimitiveList::PaintAll() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->Repaint();
    }
}

void TAbstractGraphicalPrimitiveList::SetScale(double scale) {
    for (TAbstractGraphicalPrimitive* item : items_) {
        item->SetScale(scale);
    }
}

// Hidden items are skipped and the test uses pixel bounds; when items overlap, the first one in
// the list wins.
TAbstractGraphicalPrimitive* TAbstractGraphicalPrimitiveList::HitTestVisible(std::int32_t x,
                                                                             std::int32_t y) const {
    for (TAbstractGraphicalPrimitive* item : items_) {
        if (item->Visible() && item->GetPixelBounds().Contains(x, y)) {
            return item;
        }
    }
    return nullptr;
}

// Visibility is ignored here, and the test uses each item's hit rectangle instead of its pixel
// bounds.
TAbstractGraphicalPrimitive* TAbstractGraphicalPrimitiveList::HitTestCell(std::int32_t x,
                                                                          std::int32_t y) const {
    for (TAbstractGraphicalPrimitive* item : items_) {
        if (item->GetHitRect().Contains(x, y)) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace zt
