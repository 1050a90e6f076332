#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "comm/link_services.h"
#include "comm/links/serial_link_layer.h"

namespace zt {

class SerialPort;
class SerialPortLister;

// Bytes to and from devices on an RS485 bus behind a converter on a serial port, which the
// RTS line switches to sending while the port transmits. The placements are the bus
// addresses that answered a scan of the bus; the frame transport puts the current address
// into every request. The port stays open 200 ms after Close, as on RS232, so a search
// over several addresses opens it once.
class TRS485_LinkLayer final : public SerialLinkLayer {
  public:
    static constexpr std::int32_t kBaudRate = 38400;
    // Every device on the bus answers this frame with bytes; each value that arrives within
    // kScanMs is the address of a device that is present.
    static constexpr std::array<std::uint8_t, 5> kScanFrame{0xFF, 0xA4, 0x00, 0xFF, 0x81};
    static constexpr int kScanMs = 200;

    TRS485_LinkLayer(const LinkServices& services, std::unique_ptr<SerialPort> port,
                     std::unique_ptr<SerialPortLister> lister);

    // Takes the placement's address; keeps the port when it is the one still open.
    // kNoDirectionControl for a port that cannot switch the converter (no RTS line).
    int Open(const TAbstractDevicePlacement& placement) override;
    // The port dialog, then the bus scan: one placement per address 1..254 that answered,
    // ascending. 1 when the user cancels.
    int EnumeratePlacements(TDevicePlacementList& placements) override;

    // The bus address the next frames go to (set by Open).
    std::uint8_t CurrentAddress() const { return address_; }

    int LastPortIndex = 0;

  private:
    // Writes the scan frame and marks every byte value that arrives within kScanMs; false
    // when the port failed.
    bool ScanBus(std::array<bool, 256>& present);

    std::uint8_t address_ = 0;
};

}  // namespace zt
