#include "model/datatemplate.h"

#include <algorithm>

namespace zt {

TAbstractRootData& TAbstractRootDataList::Add(std::unique_ptr<TAbstractRootData> part) {
    parts_.push_back(std::move(part));
    return *parts_.back();
}

void TAbstractRootDataList::Remove(const TAbstractRootData& part) {
    const auto found = std::find_if(parts_.begin(), parts_.end(),
                                    [&part](const auto& owned) { return owned.get() == &part; });
    if (found != parts_.end()) {
        parts_.erase(found);
    }
}

void TAbstractRootDataList::Insert(std::size_t index, std::unique_ptr<TAbstractRootData> part) {
    parts_.insert(parts_.begin() + static_cast<std::ptrdiff_t>(std::min(index, parts_.size())),
                  std::move(part));
}

std::unique_ptr<TAbstractRootData> TAbstractRootDataList::Take(std::size_t index) {
    std::unique_ptr<TAbstractRootData> part = std::move(parts_.at(index));
    parts_.erase(parts_.begin() + static_cast<std::ptrdiff_t>(index));
    return part;
}

}  // namespace zt
