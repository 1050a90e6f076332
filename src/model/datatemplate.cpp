/*
 * Manages the owned parts of a root-data list. Add, Remove, Clear and Swap change the vector and
 * then call PartsChanged. Validate sums the changes each part reports.
 */
#include "model/datatemplate.h"

#include <algorithm>
#include <utility>

namespace zt {

// A null part, or one that Accepts turns away, is destroyed with its unique_ptr and gives null.
// The pointer returned for an added part stays valid until that part is removed or the list is
// cleared.
TAbstractRootData* TAbstractRootDataList::Add(std::unique_ptr<TAbstractRootData> part) {
    if (part == nullptr || !Accepts(*part)) {
        return nullptr;
    }
    TAbstractRootData* added = parts_.emplace_back(std::move(part)).get();
    PartsChanged();
    return added;
}

// Parts are matched by address. A part not in the list changes nothing and triggers no
// PartsChanged.
void TAbstractRootDataList::Remove(const TAbstractRootData& part) {
    const auto found = std::find_if(parts_.begin(), parts_.end(),
                                    [&part](const auto& owned) { return owned.get() == &part; });
    if (found != parts_.end()) {
        parts_.erase(found);
        PartsChanged();
    }
}

// PartsChanged is called even when the list was already empty.
void TAbstractRootDataList::Clear() {
    parts_.clear();
    PartsChanged();
}

std::size_t TAbstractRootDataList::Validate() {
    std::size_t changed = 0;
    for (const auto& part : parts_) {
        changed += part->Validate();
    }
    return changed;
}

// at() throws std::out_of_range for a bad index before anything moves or PartsChanged runs.
void TAbstractRootDataList::Swap(std::size_t first, std::size_t second) {
    std::swap(parts_.at(first), parts_.at(second));
    PartsChanged();
}

}  // namespace zt
