/*
 * Creates the four link layers from the backends, hands them to the list that owns them, and
 * offers them as references, as a group and as the frame transports use them.
 */
#include "comm/links/link_layers.h"

#include <memory>

#include "comm/links/hid_backend.h"
#include "drivers/kbd_port_driver.h"
#include "comm/links/link_backends.h"
#include "comm/links/ll_RS485.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/ll_template.h"
#include "comm/links/ll_usb.h"
#include "comm/links/serial_port.h"

namespace zt {

LinkLayers AddLinkLayers(TLinkLayerList& list, const LinkServices& services,
                         LinkBackends& backends) {
    // Adding in this order fixes the order of searches and submenus; RS232 and RS485 each get
    // their own serial port and lister.
    auto& ps2 =
        list.Add(std::make_unique<TPS2_LinkLayer>(services, backends.CreateKeyboardPortDriver()));
    auto& usb = list.Add(std::make_unique<TUSB_LinkLayer>(services, backends.CreateHidBackend()));
    auto& rs232 = list.Add(std::make_unique<TRS232_LinkLayer>(
        services, backends.CreateSerialPort(), backends.CreateSerialPortLister()));
    auto& rs485 = list.Add(std::make_unique<TRS485_LinkLayer>(
        services, backends.CreateSerialPort(), backends.CreateSerialPortLister()));
    return {ps2, usb, rs232, rs485};
}

FrameLinks FrameLinksOf(const LinkLayers& links) {
    TRS485_LinkLayer& rs485 = links.Rs485;
    // The address function holds a reference to the RS485 layer, so it reads the current address
    // at each call and must not outlive the list.
    return {links.Ps2, links.Usb, links.Rs232, links.Rs485,
            [&rs485] { return rs485.CurrentAddress(); }};
}

}  // namespace zt
