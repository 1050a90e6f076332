#pragma once

#include <string>

#include "comm/tunnel/provider_list.h"

namespace zt {

// A way of reading the identifier of a user's touch-memory key.
class TAbstractTouchProvider {
  public:
    explicit TAbstractTouchProvider(std::string name) : Name(std::move(name)) {}
    virtual ~TAbstractTouchProvider() = default;
    TAbstractTouchProvider(const TAbstractTouchProvider&) = delete;
    TAbstractTouchProvider& operator=(const TAbstractTouchProvider&) = delete;

    const std::string Name;

    // Waits for a key to be touched to the reader: 0 with the key's 8 bytes, or a result code
    // with the key empty.
    virtual int ReadKey(std::string& key) = 0;
};

// The touch-memory providers of the program; start-up creates the one list.
class TTouchManager final : public ProviderList<TAbstractTouchProvider> {
  public:
    // No provider registered.
    static constexpr int kNoProvider = 6000;

    // The first provider's key; 6000 when there is no provider.
    int ReadKey(std::string& key);
};

}  // namespace zt
