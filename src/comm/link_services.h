#pragma once

namespace zt {

class Clock;
class Pump;
class TOptionsBatch;
class UiServices;

// What the link layers use besides their backend: time, the event pump, the user and the
// options (read at the moment they matter, so that a change in the options dialog counts).
struct LinkServices {
    Clock& clock;
    Pump& pump;
    UiServices& ui;
    const TOptionsBatch& options;
};

}  // namespace zt
