/*
 * Provides the default behaviour of every primitive controller, and the owning list of a project's
 * controllers. A controller holds either a project or an owning controller. Grid fields come from
 * the outermost controller in the owner chain, and invalidation works only with a project. The
 * data hooks forward to the primitive's own data methods. The cell hooks default to refusing,
 * finding nothing and doing nothing, so a module without cells needs no overrides. The list keeps
 * controllers in layout order: Move, Exchange and Remove keep it consistent, Clear frees from the
 * back, and UpdateAll refreshes each controller in turn.
 */
#include "picture/contrTemplate.h"

#include <algorithm>

#include "model/datacontainer.h"
#include "picture/formController.h"
#include "picture/primTemplate.h"

namespace zt {

TAbstractPrimitiveConroller::TAbstractPrimitiveConroller(TAbstractFormController& project,
                                                         const TAbstractContentManager* editor,
                                                         TAbstractRootData* data)
    : project_(&project), editor_(editor), data_(data) {}

TAbstractPrimitiveConroller::TAbstractPrimitiveConroller(TAbstractPrimitiveConroller& owner,
                                                         const TAbstractContentManager* editor,
                                                         TAbstractRootData* data)
    : ownerController_(&owner), editor_(editor), data_(data) {}

TAbstractPrimitiveConroller::~TAbstractPrimitiveConroller() = default;

void TAbstractPrimitiveConroller::AdoptPrimitive(
    std::unique_ptr<TAbstractGraphicalPrimitive> primitive) {
    // The previously held primitive is freed by this assignment.
    primitive_ = std::move(primitive);
    if (primitive_ != nullptr) {
        // The back-pointer lets the primitive route its events to this controller.
        primitive_->Controller = this;
    }
}

const TAbstractPrimitiveConroller& TAbstractPrimitiveConroller::Outermost() const {
    const TAbstractPrimitiveConroller* outermost = this;
    // The loop follows owners until one has no owner. For example, a glyph inside a module returns
    // the module, whose fields describe the grid.
    while (outermost->ownerController_ != nullptr) {
        outermost = outermost->ownerController_;
    }
    return *outermost;
}

void TAbstractPrimitiveConroller::InvalidateRect(const TRect& rect) {
    if (project_ != nullptr) {
        project_->InvalidateArea(rect);
    }
}

// By default a double click edits nothing.
void TAbstractPrimitiveConroller::Edit(TAbstractGraphicalPrimitive& /*primitive*/) {}

void TAbstractPrimitiveConroller::ClearData(TAbstractGraphicalPrimitive& primitive) {
    // The data hooks pass straight to the primitive, so a controller overrides them only to step
    // in before the primitive's own handling.
    primitive.ClearPrimitiveData();
}

bool TAbstractPrimitiveConroller::DataCanAccept(TAbstractGraphicalPrimitive& primitive,
                                                const TAbstractDataContainer& source) {
    return primitive.PrimitiveDataCanAccept(source);
}

void TAbstractPrimitiveConroller::AssignData(TAbstractGraphicalPrimitive& primitive,
                                             const TAbstractDataContainer& source) {
    primitive.AssignPrimitiveData(source);
}

bool TAbstractPrimitiveConroller::IsDataEmpty(TAbstractGraphicalPrimitive& primitive) {
    return primitive.IsPrimitiveDataEmpty();
}

std::unique_ptr<TAbstractDataContainer> TAbstractPrimitiveConroller::CloneData(
    TAbstractGraphicalPrimitive& primitive) {
    return primitive.ClonePrimitiveData();
}

bool TAbstractPrimitiveConroller::CanDrop(std::int32_t /*column*/, std::int32_t /*row*/,
                                          const TAbstractDataContainer& /*data*/) {
    // The cell hooks refuse or do nothing by default, so a module without cells never takes drops.
    return false;
}

void TAbstractPrimitiveConroller::DropData(bool /*select*/, std::int32_t /*column*/,
                                           std::int32_t /*row*/,
                                           const TAbstractDataContainer& /*data*/) {}

TAbstractGraphicalPrimitive* TAbstractPrimitiveConroller::FindPrimitiveAtCell(
    std::int32_t /*column*/, std::int32_t /*row*/) {
    return nullptr;
}

bool TAbstractPrimitiveConroller::CanPlaceAt(std::int32_t /*column*/, std::int32_t /*row*/,
                                             const TAbstractDataContainer& /*data*/) {
    return false;
}

void TAbstractPrimitiveConroller::ShiftData(TAbstractDataContainer& /*data*/, std::int32_t /*dx*/,
                                            std::int32_t /*dy*/) {}

TAbstractPrimitiveConroller& TAbstractPrimitiveControllersList::Add(
    std::unique_ptr<TAbstractPrimitiveConroller> controller) {
    // The returned reference stays valid while the controller is in the list, because the list
    // owns it through unique_ptr.
    items_.push_back(std::move(controller));
    return *items_.back();
}

void TAbstractPrimitiveControllersList::Clear() {
    while (!items_.empty()) {
        // Taken out of the list before it is freed, so that nothing reaches it meanwhile.
        std::unique_ptr<TAbstractPrimitiveConroller> last = std::move(items_.back());
        items_.pop_back();
    }
}

void TAbstractPrimitiveControllersList::Remove(const TAbstractPrimitiveConroller& controller) {
    const auto found = std::find_if(items_.begin(), items_.end(), [&controller](const auto& item) {
        return item.get() == &controller;
    });
    if (found == items_.end()) {
        return;
    }
    // The controller is moved out and erased first, so it is freed only when removed goes out of
    // scope, after it has left the list.
    std::unique_ptr<TAbstractPrimitiveConroller> removed = std::move(*found);
    items_.erase(found);
}

TAbstractPrimitiveConroller* TAbstractPrimitiveControllersList::GetItem(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

std::size_t TAbstractPrimitiveControllersList::IndexOf(
    const TAbstractPrimitiveConroller& controller) const {
    const auto found = std::find_if(items_.begin(), items_.end(), [&controller](const auto& item) {
        return item.get() == &controller;
    });
    // When nothing matches, found is end(), so the result is the size of the list.
    return static_cast<std::size_t>(found - items_.begin());
}

void TAbstractPrimitiveControllersList::Move(const TAbstractPrimitiveConroller& controller,
                                             std::size_t index) {
    const std::size_t from = IndexOf(controller);
    if (from == items_.size()) {
        return;
    }
    std::unique_ptr<TAbstractPrimitiveConroller> moved = std::move(items_[from]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(from));
    // The target index counts after the removal. For example, A B C D with Move(B, 10): B is
    // erased, leaving A C D, then to = min(10, 3) = 3, giving A C D B.
    const std::size_t to = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

void TAbstractPrimitiveControllersList::Exchange(std::size_t first, std::size_t second) {
    // An index outside the list leaves the list unchanged.
    if (first < items_.size() && second < items_.size()) {
        std::swap(items_[first], items_[second]);
    }
}

void TAbstractPrimitiveControllersList::UpdateAll() {
    // Each controller is updated in list order, so a module is refreshed before the glyphs added
    // after it.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        items_[i]->UpdateFromData();
    }
}

}  // namespace zt
