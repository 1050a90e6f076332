#pragma once

#include <cstdint>
#include <functional>

namespace zt {

class Clock;
class Pump;
class TAbstractLinkLayer;
class TCommManager;

// The four link layers that the frame transports speak over.
struct FrameLinks {
    TAbstractLinkLayer& Ps2;
    TAbstractLinkLayer& Usb;
    TAbstractLinkLayer& Rs232;
    TAbstractLinkLayer& Rs485;
    // The RS485 link's current bus address, which every bus request carries.
    std::function<std::uint8_t()> Rs485Address;
};

// Creates the six frame transports and the six frame protocol layers and appends them to the
// manager's lists in registration order: transports PS/2, USB, USB display, RS232, RS232
// display, RS485; protocols "[PR]ZEPT PS/2", "[PR]ZEPT USB", "[PR]ZEPT RS232",
// "[PR]ZEPT RS232VFD", "[PR]ZEPT USBVFD", "[PR]ZEPT RS485". notebookMode answers the option
// NoteBookMode at every PS/2 exchange. The clock, the pump and the links must outlive the
// manager's layers.
void RegisterFrameLayers(TCommManager& manager, const FrameLinks& links, Clock& clock, Pump& pump,
                         std::function<bool()> notebookMode);

}  // namespace zt
