#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/errorcodes.h"
#include "comm/link_services.h"
#include "comm/ll_template.h"
#include "comm/placement.h"
#include "comm/serial_link_port.h"

namespace zt {

class SerialPort;
class SerialPortLister;

// Bytes to and from a device on a serial port. Its placements are (port, baud rate, parity,
// power) combinations chosen in the serial port dialog; "Autodetection" gives one placement
// per baud rate, so that a search tries every rate on the port, which stays open between
// them. A device fed from the RTS and DTR lines gets time to power up when the port opens.
class TRS232_LinkLayer final : public TAbstractLinkLayer {
  public:
    // The dialog's rates, in the order autodetection tries them.
    static constexpr std::array<std::int32_t, 10> kBaudRates{115200, 57600, 38400, 19200, 9600,
                                                             4800,   2400,  1200,  600,   300};
    static constexpr int kPowerUpMs = 1500;

    TRS232_LinkLayer(const LinkServices& services, std::unique_ptr<SerialPort> port,
                     std::unique_ptr<SerialPortLister> lister);

    // The texts of the power-up wait.
    static void RegisterTexts();

    bool IsReady() override { return true; }
    int Initialize() override { return rc::kOk; }
    // Keeps the port when it is the one still open; a device powered from the lines gets
    // its power-up wait on a fresh open only. 0, 1 (wait cancelled), 4, 5.
    int Open(const TAbstractDevicePlacement& placement) override;
    // The port closes 200 ms later unless it is opened again meanwhile.
    int Close() override;
    int Write(std::span<const std::uint8_t> bytes) override;
    // At most 128 bytes per call.
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override;
    // The port's own wait, which ends as soon as a byte arrives.
    int WaitForInput(int maxMs) override;
    int Purge() override;
    void Drain() override {}
    // The port dialog with "Autodetection"; 1 when the user cancels.
    int EnumeratePlacements(TDevicePlacementList& placements) override;
    // Without a dialog: one placement per rate for the port-th listed port (1-based),
    // parity none, not powered; 1 when there is no such port.
    int EnumeratePortPlacements(TDevicePlacementList& placements, int port) override;

    // The dialog without "Autodetection"; on Ok with one placement, it is copied into
    // placement. 0 on Ok, 1 on Cancel.
    int SelectPlacement(TAbstractDevicePlacement& placement);
    // Closes the port when its 200 ms have passed (the event loop's timer does this too).
    void CloseIfDue() { port_.CloseIfDue(); }
    // The device path of the port that is open, empty when none is.
    std::string OpenPortPath() const { return port_.IsOpen() ? port_.OpenPath() : std::string(); }

    // The choices last made in the dialog, kept for the next time and for the terminal test.
    std::string LastPortName = "ttyS1";
    std::int32_t LastBaudRate = 9600;  // 0: autodetection
    SerialParity LastParity = SerialParity::None;
    bool LastPowered = false;
    int LastPortIndex = 0;

  private:
    int ChoosePlacements(TDevicePlacementList& placements, bool allowAutodetection);
    int WaitForPowerUp();

    LinkServices services_;
    SerialLinkPort port_;
    std::unique_ptr<SerialPortLister> lister_;
};

// "<port name> <rate> BAUD".
std::string SerialPlacementName(const std::string& portName, std::int32_t baudRate);

}  // namespace zt
