#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "comm/owning_list.h"

namespace zt {

class TAbstractDevicePlacement;
class TDevicePlacementList;

// Moves raw bytes over one interface (PS/2 keyboard port, USB HID, RS232, RS485) and knows
// the placements where a device can sit on it. A link is opened for one placement at a
// time: Open before and Close after every use. Every operation answers a result code; the
// base answers 1000 (not supported) for what a link does not do.
class TAbstractLinkLayer {
  public:
    // iconName: the picture-cache name of the link's menu icon.
    TAbstractLinkLayer(std::string name, std::string iconName, bool stopOnFirst, bool showProgress);
    virtual ~TAbstractLinkLayer();
    TAbstractLinkLayer(const TAbstractLinkLayer&) = delete;
    TAbstractLinkLayer& operator=(const TAbstractLinkLayer&) = delete;

    const std::string IconName;
    const std::string Name;
    // A search over this link ends with the first device found.
    const bool StopOnFirst;
    // A search over several placements of this link shows the search progress window.
    const bool ShowProgress;

    // The interface can be used.
    virtual bool IsReady();
    // Prepares the interface; every link's constructor calls it once.
    virtual int Initialize();
    virtual int Open(const TAbstractDevicePlacement& placement);
    virtual int Close();
    virtual int Write(std::span<const std::uint8_t> bytes);
    // Delivers at most buffer.size() bytes that have already arrived; never waits for data.
    virtual int Read(std::span<std::uint8_t> buffer, std::size_t& delivered);
    // Waits until input has arrived or maxMs have passed, whichever comes first (it may
    // also return earlier). A link that cannot wait for input answers 1000, and the caller
    // then pauses by its own clock.
    virtual int WaitForInput(int maxMs);
    // Discards pending input.
    virtual int Purge();
    // Reads and drops what the device still sends after a failed exchange.
    virtual void Drain();
    // Appends one placement per place where a device may sit; may ask the user (1 when
    // the user cancels).
    virtual int EnumeratePlacements(TDevicePlacementList& placements) = 0;
    // The placements of one port (1-based); only serial links have ports.
    virtual int EnumeratePortPlacements(TDevicePlacementList& placements, int port);
};

// The link layers in registration order: the order of searches and of the main window's
// Information, Download and Firmware Update submenus.
class TLinkLayerList final : public OwningList<TAbstractLinkLayer> {};

}  // namespace zt
