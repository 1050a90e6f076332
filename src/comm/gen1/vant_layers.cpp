/*
 * Builds the first generation's transports and protocol layers and hands ownership of each to the
 * manager's lists. The PS/2 transport is added on its own and returned so that RegisterVantLayers
 * can later build the PS/2 protocol on it. The RS232 protocol is built on the reference that Add
 * returns for the RS232 transport.
 */
#include "comm/gen1/vant_layers.h"

#include <memory>
#include <utility>

#include "comm/comm_manager.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/pl_vant_rs232.h"
#include "comm/gen1/tl_vant.h"
#include "comm/gen1/tl_vant_rs232.h"

namespace zt {

TVANT_PS2_TransportLayer& AddVantPs2Transport(TCommManager& manager, TAbstractLinkLayer& ps2,
                                              Clock& clock, Pump& pump) {
    return manager.TransportLayers.Add(
        std::make_unique<TVANT_PS2_TransportLayer>(&ps2, clock, pump));
}

void RegisterVantLayers(TCommManager& manager, TVANT_PS2_TransportLayer& ps2Transport,
                        TAbstractLinkLayer& rs232, Clock& clock, Pump& pump,
                        std::function<bool()> notebookMode) {
    auto& rs232Transport = manager.TransportLayers.Add(
        std::make_unique<TVANT_RS232_TransportLayer>(&rs232, clock, pump));
    manager.ProtocolLayers.Add(
        std::make_unique<TVANT_PS2_ProtocolLayer>(ps2Transport, std::move(notebookMode)));
    manager.ProtocolLayers.Add(std::make_unique<TVANT_RS232_ProtocolLayer>(rs232Transport));
}

}  // namespace zt
