#pragma once

// The internal helper of the VANT2 communication layer's operations; included only by its
// own units.

#include "base/progress.h"
#include "comm/vant2/dc_vant2.h"

namespace zt {

// One operation's hold on the device: the progress window from its begin to its end, the
// protocol layer open, programming mode entered. Clean-up touches only what was actually
// opened or entered, each step once, and runs at the latest when the session ends.
class TVant2Abstract_CommunicationLayer::Session {
  public:
    Session(TVant2Abstract_CommunicationLayer& layer, const ProgressCallback& progress)
        : layer_(layer), progress_(progress) {}
    ~Session() { Abandon(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Shows the progress window; writes announce themselves as such right after.
    void Begin(bool writing);
    // Opens the protocol at the device's placement, and with programming, enters it.
    int Open(const TDeviceInfo& device, bool programming);
    // Reports position of total; false once the user cancelled.
    bool Step(std::size_t position, std::size_t total);
    // Closes the progress window (once).
    void End();
    // Leaves programming mode (once): the device takes over what it was given.
    int Leave();
    // Closes the protocol, keeping programming mode as it is (a started firmware runs on).
    void Close();
    // Leaves programming mode when it was entered (its answer no longer matters), closes
    // the protocol and the progress window.
    void Abandon();

    TAbstractProtocolLayer& Protocol() { return *layer_.ProtocolLayer; }

  private:
    TVant2Abstract_CommunicationLayer& layer_;
    const ProgressCallback& progress_;
    bool begun_ = false;
    bool programming_ = false;
};

}  // namespace zt
