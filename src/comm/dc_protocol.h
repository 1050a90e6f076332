#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/progress.h"
#include "comm/dc_template.h"

namespace zt {

class TAbstractProtocolLayer;
class TDeviceInfo;

// A communication layer that works through one protocol layer, as every device family's does:
// the protocol it was given, whether it holds that protocol open, and the session that one
// operation keeps on the device.
class TProtocolCommunicationLayer : public TAbstractCommunicationLayer {
  public:
    // The exchanges run over it; none: every operation answers 6.
    TAbstractProtocolLayer* const ProtocolLayer;
    // True while this layer holds the protocol open.
    bool Opened = false;

    class Session;

  protected:
    explicit TProtocolCommunicationLayer(TAbstractProtocolLayer* protocol);

    // Opens the protocol at the device's placement: 6 without a protocol, 5 without a
    // placement.
    int OpenProtocol(const TDeviceInfo& device);
    // Closes the protocol when this layer opened it: the close's result, else 0.
    int CloseProtocol();
};

// One operation's hold on the device: the progress window from its begin to its end, the
// protocol layer open, programming mode entered. Clean-up touches only what was actually
// opened or entered, each step once, and runs at the latest when the session ends.
class TProtocolCommunicationLayer::Session {
  public:
    Session(TProtocolCommunicationLayer& layer, const ProgressCallback& progress)
        : layer_(layer), progress_(progress) {}
    ~Session() { Abandon(); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Shows the progress window; writes announce themselves as such right after.
    void Begin(bool writing);
    // Opens the protocol at the device's placement, and with programming, enters it.
    int Open(const TDeviceInfo& device, bool programming);
    // For devices that take commands without entering programming mode but expect the leave
    // command to end every session: from now on leaving is due as if it had been entered.
    void LeaveWhenDone() { programming_ = true; }
    // Reports position of total; false once the user cancelled.
    bool Step(std::size_t position, std::size_t total);
    // Reads device memory from the address on in 16-byte steps, reporting each step as the
    // bytes read of all; 1 once the user cancelled, the protocol's codes otherwise.
    int ReadInSteps(std::uint32_t address, std::span<std::uint8_t> data);
    // Closes the progress window (once).
    void End();
    // Leaves programming mode (once): the device takes over what it was given.
    int Leave();
    // Closes the protocol, keeping programming mode as it is (a started firmware runs on);
    // the close's result.
    int Close();
    // Leaves programming mode when it was entered (its answer no longer matters), closes
    // the protocol and the progress window.
    void Abandon();

    TAbstractProtocolLayer& Protocol() { return *layer_.ProtocolLayer; }

  private:
    TProtocolCommunicationLayer& layer_;
    const ProgressCallback& progress_;
    bool begun_ = false;
    bool programming_ = false;
};

}  // namespace zt
