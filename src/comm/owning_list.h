#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace zt {

// An ordered list that owns its items: the registries of layers and tests, placements and
// detected devices. Items keep their addresses for as long as the list keeps them.
template <typename T>
class OwningList {
  public:
    OwningList() = default;
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;

    // Takes ownership and returns the item.
    template <typename U>
    U& Add(std::unique_ptr<U> item) {
        U& added = *item;
        items_.push_back(std::move(item));
        return added;
    }
    std::size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T& GetItem(std::size_t index) const { return *items_.at(index); }
    void Clear() { items_.clear(); }

  private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace zt
