#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "comm/link_services.h"
#include "comm/placement.h"
#include "comm/links/serial_link_layer.h"

namespace zt {

class SerialPort;
class SerialPortLister;

// Bytes to and from a device on a serial port. Its placements are (port, baud rate, parity,
// power) combinations chosen in the serial port dialog; "Autodetection" gives one placement
// per baud rate, so that a search tries every rate on the port, which stays open between
// them. A device fed from the RTS and DTR lines gets time to power up when the port opens.
class TRS232_LinkLayer final : public SerialLinkLayer {
  public:
    // The dialog's rates, in the order autodetection tries them.
    static constexpr std::array<std::int32_t, 10> kBaudRates{115200, 57600, 38400, 19200, 9600,
                                                             4800,   2400,  1200,  600,   300};
    static constexpr int kPowerUpMs = 1500;

    TRS232_LinkLayer(const LinkServices& services, std::unique_ptr<SerialPort> port,
                     std::unique_ptr<SerialPortLister> lister);

    // The texts of the power-up wait.
    static void RegisterTexts();

    // Keeps the port when it is the one still open; a device powered from the lines gets
    // its power-up wait on a fresh open only. 0, 1 (wait cancelled), 4, 5.
    int Open(const TAbstractDevicePlacement& placement) override;
    // The port dialog with "Autodetection"; 1 when the user cancels.
    int EnumeratePlacements(TDevicePlacementList& placements) override;
    // Without a dialog: one placement per rate for the port-th listed port (1-based),
    // parity none, not powered; 1 when there is no such port.
    int EnumeratePortPlacements(TDevicePlacementList& placements, int port) override;

    // The dialog without "Autodetection"; on Ok with one placement, it is copied into
    // placement. 0 on Ok, 1 on Cancel.
    int SelectPlacement(TAbstractDevicePlacement& placement);

    // The choices last made in the dialog, kept for the next time and for the terminal test.
    std::string LastPortName = "ttyS1";
    std::int32_t LastBaudRate = 9600;  // 0: autodetection
    SerialParity LastParity = SerialParity::None;
    bool LastPowered = false;
    int LastPortIndex = 0;

  private:
    int ChoosePlacements(TDevicePlacementList& placements, bool allowAutodetection);
    int WaitForPowerUp();
};

// "<port name> <rate> BAUD".
std::string SerialPlacementName(const std::string& portName, std::int32_t baudRate);

}  // namespace zt
