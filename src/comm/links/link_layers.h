#pragma once

#include "comm/frames/frame_layers.h"

namespace zt {

class LinkBackends;
class TLinkLayerList;
class TPS2_LinkLayer;
class TRS232_LinkLayer;
class TRS485_LinkLayer;
class TUSB_LinkLayer;
struct LinkServices;

// The program's four link layers, owned by the list they were added to.
struct LinkLayers {
    TPS2_LinkLayer& Ps2;
    TUSB_LinkLayer& Usb;
    TRS232_LinkLayer& Rs232;
    TRS485_LinkLayer& Rs485;
};

// Creates the four link layers over the backends and appends them to the list in the order
// of searches and of the link submenus: PS/2, USB, RS232, RS485.
LinkLayers AddLinkLayers(TLinkLayerList& list, const LinkServices& services,
                         LinkBackends& backends);

// The links as the frame transports speak over them, the RS485 bus address read from its link.
FrameLinks FrameLinksOf(const LinkLayers& links);

}  // namespace zt
