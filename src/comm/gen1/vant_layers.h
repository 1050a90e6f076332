#pragma once

#include <functional>

namespace zt {

class Clock;
class Pump;
class TAbstractLinkLayer;
class TCommManager;
class TVANT_PS2_TransportLayer;

// Creates the first generation's PS/2 transport "[TR]VANT PS/2" over the PS/2 link and
// appends it to the manager's transports; start-up does so before the frame transports.
TVANT_PS2_TransportLayer& AddVantPs2Transport(TCommManager& manager, TAbstractLinkLayer& ps2,
                                              Clock& clock, Pump& pump);

// Creates the first generation's RS232 transport "[TR]VANT RS232" over the RS232 link and
// appends it (after the frame transports), then the protocol layers "[PR]VANT PS/2" over the
// PS/2 transport and "[PR]VANT RS232" (after the frame protocols, so that a search asks them
// last). notebookMode answers the option NoteBookMode at every PS/2 memory operation. The
// clock, the pump and the links must outlive the manager's layers.
void RegisterVantLayers(TCommManager& manager, TVANT_PS2_TransportLayer& ps2Transport,
                        TAbstractLinkLayer& rs232, Clock& clock, Pump& pump,
                        std::function<bool()> notebookMode);

}  // namespace zt
