#pragma once

#include <string>

#include "comm/tunnel/provider_list.h"

namespace zt {

// A way of taking fingerprint templates from a fingerprint module.
class TAbstractFPProvider {
  public:
    explicit TAbstractFPProvider(std::string name) : Name(std::move(name)) {}
    virtual ~TAbstractFPProvider() = default;
    TAbstractFPProvider(const TAbstractFPProvider&) = delete;
    TAbstractFPProvider& operator=(const TAbstractFPProvider&) = delete;

    const std::string Name;

    // Takes a finger's template from the module: 0 with the template (empty when the module
    // gave none), or a result code with the template empty.
    virtual int Capture(std::string& fingerTemplate) = 0;
};

// The fingerprint providers of the program; start-up creates the one list.
class TFingerPrintManager final : public ProviderList<TAbstractFPProvider> {
  public:
    // No provider registered.
    static constexpr int kNoProvider = 5000;

    // The first provider's capture; 5000 when there is no provider.
    int Capture(std::string& fingerTemplate);
};

}  // namespace zt
