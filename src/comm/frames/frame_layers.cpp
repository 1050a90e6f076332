/*
 * Builds the frame stack for the communication manager: six transports, each bound to one link,
 * then six protocol layers, each bound to one of those transports. USB and RS232 each get two
 * transports over the same link, one for keyboard frames and one for display frames. The protocols
 * are appended in a different order from their transports.
 */
#include "comm/frames/frame_layers.h"

#include <memory>
#include <utility>

#include "comm/comm_manager.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"

namespace zt {

void RegisterFrameLayers(TCommManager& manager, const FrameLinks& links, Clock& clock, Pump& pump,
                         std::function<bool()> notebookMode) {
    TTransportLayerList& transports = manager.TransportLayers;
    // Each reference is to the layer just handed to the list in its unique_ptr, so the object
    // stays where it is and the protocol layers below can hold on to it.
    auto& ps2 = transports.Add(std::make_unique<TZEPT_PS2_TransportLayer>(&links.Ps2, clock, pump,
                                                                          std::move(notebookMode)));
    auto& usb =
        transports.Add(std::make_unique<TZEPT_USBRS232_TransportLayer>(&links.Usb, clock, pump));
    auto& usbDisplay =
        transports.Add(std::make_unique<TZEPT_USBRS232VFD_TransportLayer>(&links.Usb, clock, pump));
    auto& rs232 =
        transports.Add(std::make_unique<TZEPT_USBRS232_TransportLayer>(&links.Rs232, clock, pump));
    auto& rs232Display = transports.Add(
        std::make_unique<TZEPT_USBRS232VFD_TransportLayer>(&links.Rs232, clock, pump));
    auto& rs485 = transports.Add(std::make_unique<TZEPT_RS485_TransportLayer>(
        &links.Rs485, clock, pump, links.Rs485Address));

    TProtocolLayerList& protocols = manager.ProtocolLayers;
    protocols.Add(std::make_unique<TZEPT_PS2_ProtocolLayer>(ps2));
    protocols.Add(std::make_unique<TZEPT_USB_ProtocolLayer>(usb));
    protocols.Add(std::make_unique<TZEPT_RS232_ProtocolLayer>(rs232));
    protocols.Add(std::make_unique<TZEPT_RS232VFD_ProtocolLayer>(rs232Display));
    protocols.Add(std::make_unique<TZEPT_USB_VFD_ProtocolLayer>(usbDisplay));
    protocols.Add(std::make_unique<TZEPT_RS485_ProtocolLayer>(rs485));
}

}  // namespace zt
