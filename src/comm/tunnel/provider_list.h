#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zt {

// The providers of one kind of module, in registration order; the first one serves every
// request. Owns them.
template <typename Provider>
class ProviderList {
  public:
    ProviderList() = default;
    ProviderList(const ProviderList&) = delete;
    ProviderList& operator=(const ProviderList&) = delete;

    Provider& Add(std::unique_ptr<Provider> provider) {
        return *providers_.emplace_back(std::move(provider));
    }
    std::size_t Count() const { return providers_.size(); }
    Provider& GetItem(std::size_t index) const { return *providers_.at(index); }
    // The provider that serves requests; nullptr when there is none.
    Provider* First() const { return providers_.empty() ? nullptr : providers_.front().get(); }
    void Clear() { providers_.clear(); }

  private:
    std::vector<std::unique_ptr<Provider>> providers_;
};

}  // namespace zt
