#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/errorcodes.h"
#include "comm/link_services.h"
#include "comm/ll_template.h"
#include "comm/links/serial_link_port.h"

namespace zt {

class SerialPort;
class SerialPortLister;
class TRS232PortList;

// What the RS232 and RS485 links share: their port, which stays open kCloseDelayMs after
// Close so that a search or an upload opens it once, the machine's port list, and the bytes,
// which go to and come from the port as they are.
class SerialLinkLayer : public TAbstractLinkLayer {
  public:
    bool IsReady() override { return true; }
    int Initialize() override { return rc::kOk; }
    // The port closes 200 ms later unless it is opened again meanwhile.
    int Close() override;
    int Write(std::span<const std::uint8_t> bytes) override;
    // At most 128 bytes per call.
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override;
    // The port's own wait, which ends as soon as a byte arrives.
    int WaitForInput(int maxMs) override;
    int Purge() override;

    // Closes the port when its 200 ms have passed (the event loop's timer does this too).
    void CloseIfDue() { port_.CloseIfDue(); }

    // The machine's serial ports, as ListSerialPorts.
    int ListPorts(TRS232PortList& ports);

  protected:
    SerialLinkLayer(std::string name, bool stopOnFirst, const LinkServices& services,
                    std::unique_ptr<SerialPort> port, std::unique_ptr<SerialPortLister> lister);

    LinkServices services_;
    SerialLinkPort port_;

  private:
    std::unique_ptr<SerialPortLister> lister_;
};

}  // namespace zt
