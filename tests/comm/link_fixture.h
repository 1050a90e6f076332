#pragma once

#include <optional>
#include <string>

#include "base/clock.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/virtual_clock.h"
#include "comm/link_services.h"
#include "fake_layers.h"
#include "support/fake_ui.h"

namespace zt::testing {

// A settings store that holds nothing: the options keep their defaults.
class EmptyStore final : public SettingsStore {
  public:
    bool IsAvailable() override { return true; }
    std::optional<std::string> Value(const std::string&) override { return std::nullopt; }
    bool SetValue(const std::string&, const std::string&) override { return true; }
    void RemoveValue(const std::string&) override {}
    bool Flush() override { return true; }
};

// What every link test needs: virtual time, a scripted user, a pump and the options.
struct LinkWorld {
    VirtualClock clock;
    FakeUi ui;
    HookPump pump;
    EmptyStore store;
    TOptionsBatch options{store};
    LinkServices Services() { return {clock, pump, ui, options}; }
};

}  // namespace zt::testing
