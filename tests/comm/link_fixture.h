#pragma once

#include "base/clock.h"
#include "base/options.h"
#include "base/settings_store.h"
#include "base/virtual_clock.h"
#include "comm/link_services.h"
#include "fake_layers.h"
#include "support/fake_ui.h"

namespace zt::testing {

// What every link test needs: virtual time, a scripted user, a pump and the options.
struct LinkWorld {
    VirtualClock clock;
    FakeUi ui;
    HookPump pump;
    NullSettingsStore store;
    TOptionsBatch options{store};
    LinkServices Services() { return {clock, pump, ui, options}; }
};

}  // namespace zt::testing
