#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>

namespace zt {

// A map for drawing caches whose working set is small but whose keys come from the data
// drawn (captions, colours): when it grows past its bound it forgets everything.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class TBoundedCache {
  public:
    explicit TBoundedCache(std::size_t bound) : bound_(bound) {}

    // The value of the key, made by make() when the cache does not hold it.
    template <typename Make>
    const Value& GetOrMake(const Key& key, Make&& make) {
        if (const auto found = map_.find(key); found != map_.end()) {
            return found->second;
        }
        if (map_.size() >= bound_) {
            map_.clear();
        }
        return map_.emplace(key, std::forward<Make>(make)()).first->second;
    }
    void Clear() { map_.clear(); }

  private:
    std::size_t bound_;
    std::unordered_map<Key, Value, Hash> map_;
};

}  // namespace zt
