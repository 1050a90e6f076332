/*
 * Forwards a serial link's byte calls to its SerialLinkPort, which holds the port and its delayed
 * close, and port listing to the lister it owns. Close only releases the port; the close itself
 * comes later through the timer or CloseIfDue.
 */
#include "comm/links/serial_link_layer.h"

#include <utility>

#include "comm/links/rs232_ports.h"
#include "comm/links/serial_port.h"

namespace zt {

SerialLinkLayer::SerialLinkLayer(std::string name, bool stopOnFirst, const LinkServices& services,
                                 std::unique_ptr<SerialPort> port,
                                 std::unique_ptr<SerialPortLister> lister)
    : TAbstractLinkLayer(std::move(name), "rs485_bmp", stopOnFirst, true),
      services_(services),
      port_(services.clock, std::move(port)),
      lister_(std::move(lister)) {
    // Called during construction, so it resolves to this class's Initialize, which only answers
    // kOk, and not to a derived override.
    Initialize();
}

int SerialLinkLayer::Close() {
    // Starts the 200 ms delayed close instead of closing, so an open of the same port soon after
    // keeps it; kOk even when nothing was open.
    port_.Release();
    return rc::kOk;
}

int SerialLinkLayer::Write(std::span<const std::uint8_t> bytes) {
    return port_.Write(bytes);
}

int SerialLinkLayer::Read(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    return port_.Read(buffer, delivered);
}

int SerialLinkLayer::WaitForInput(int maxMs) {
    return port_.WaitForInput(maxMs);
}

int SerialLinkLayer::Purge() {
    return port_.Purge();
}

int SerialLinkLayer::ListPorts(TRS232PortList& ports) {
    // lister_ is dereferenced here, so the layer must be built with a lister.
    return ListSerialPorts(*lister_, ports);
}

}  // namespace zt
