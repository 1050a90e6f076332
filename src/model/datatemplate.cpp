#include "model/datatemplate.h"

#include <algorithm>
#include <utility>

namespace zt {

TAbstractRootData* TAbstractRootDataList::Add(std::unique_ptr<TAbstractRootData> part) {
    return Insert(parts_.size(), std::move(part));
}

void TAbstractRootDataList::Remove(const TAbstractRootData& part) {
    const auto found = std::find_if(parts_.begin(), parts_.end(),
                                    [&part](const auto& owned) { return owned.get() == &part; });
    if (found != parts_.end()) {
        parts_.erase(found);
        PartsChanged();
    }
}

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

TAbstractRootData* TAbstractRootDataList::Insert(std::size_t index,
                                                 std::unique_ptr<TAbstractRootData> part) {
    if (part == nullptr || !Accepts(*part)) {
        return nullptr;
    }
    const auto place =
        parts_.insert(parts_.begin() + static_cast<std::ptrdiff_t>(std::min(index, parts_.size())),
                      std::move(part));
    TAbstractRootData* inserted = place->get();
    PartsChanged();
    return inserted;
}

std::unique_ptr<TAbstractRootData> TAbstractRootDataList::Take(std::size_t index) {
    std::unique_ptr<TAbstractRootData> part = std::move(parts_.at(index));
    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(index));
    PartsChanged();
    return part;
}

void TAbstractRootDataList::Swap(std::size_t first, std::size_t second) {
    std::swap(parts_.at(first), parts_.at(second));
    PartsChanged();
}

}  // namespace zt
