/*
 * Carries bytes to and from a device on a serial port, building placements from the serial port
 * dialog's choices. The dialog's last choices are kept in the Last* members and seed the next
 * dialog. Open acquires the port through the base class's port_ holder, which keeps a port still
 * open from the previous placement, then configures it and raises DTR and RTS; a device fed from
 * those lines gets a timed power-up wait on a fresh open only. The wait runs in the search
 * progress window and can be cancelled there.
 */
#include "comm/links/ll_rs232.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/ui_services.h"
#include "comm/links/rs232_ports.h"
#include "comm/links/serial_port.h"

namespace zt {
namespace {

// Text ids, -1 until RegisterTexts has run.
int settingUpCaption = -1;
int powerUpComment = -1;

// The power-up wait refreshes its window at this step.
constexpr int kPowerUpStepMs = 25;

// Builds one placement for port at rate, named for example "ttyS1 9600 BAUD".
std::unique_ptr<TRS232DevicePlacement> MakePlacement(const TRS232Port& port, std::int32_t rate,
                                                     SerialParity parity, bool powered) {
    auto placement = std::make_unique<TRS232DevicePlacement>();
    placement->DevicePath = port.DevicePath;
    placement->PortName = port.PortName;
    placement->BaudRate = rate;
    placement->Parity = parity;
    placement->PoweredByRtsDtr = powered;
    placement->Name = SerialPlacementName(port.PortName, rate);
    return placement;
}

// A dialog parity code outside the SerialParity range falls back to no parity.
SerialParity ParityFromCode(int code) {
    return code >= 0 && code <= static_cast<int>(SerialParity::Space)
               ? static_cast<SerialParity>(code)
               : SerialParity::None;
}

}  // namespace

std::string SerialPlacementName(const std::string& portName, std::int32_t baudRate) {
    return portName + " " + std::to_string(baudRate) + " BAUD";
}

void TRS232_LinkLayer::RegisterTexts() {
    settingUpCaption = RegisterText("Setting UP", "Подготовка");
    powerUpComment = RegisterText("Seting up device power... ", "Включение питания устройства... ");
}

TRS232_LinkLayer::TRS232_LinkLayer(const LinkServices& services, std::unique_ptr<SerialPort> port,
                                   std::unique_ptr<SerialPortLister> lister)
    : SerialLinkLayer("RS232", true, services, std::move(port), std::move(lister)) {}

int TRS232_LinkLayer::Open(const TAbstractDevicePlacement& placement) {
    // Only a serial placement carries a device path, rate and parity; any other kind is refused.
    const auto* serial = dynamic_cast<const TRS232DevicePlacement*>(&placement);
    if (serial == nullptr) {
        return rc::kWrongPlacement;
    }
    bool fresh = false;
    // fresh is set when the port had to be opened now rather than kept from the previous
    // placement.
    const int acquired = port_.Acquire(serial->DevicePath, fresh);
    if (acquired != rc::kOk) {
        return acquired;
    }
    SerialPort& port = port_.Port();
    // A port that cannot take the rate or parity is released so the next Open starts from a closed
    // port.
    if (port.Configure(serial->BaudRate, serial->Parity) != rc::kOk) {
        port_.Release();
        return rc::kInterfaceInUse;
    }
    // Lines that cannot be switched (a pseudo-terminal has none) matter only to a device
    // that takes its power from them.
    if (port.SetControlLines(true, RtsControl::High) != rc::kOk && serial->PoweredByRtsDtr) {
        port_.Release();
        return rc::kInterfaceInUse;
    }
    // A kept port already powered the device, so only a fresh open waits; a search over all rates
    // waits once.
    if (serial->PoweredByRtsDtr && fresh) {
        return WaitForPowerUp();
    }
    return rc::kOk;
}

int TRS232_LinkLayer::WaitForPowerUp() {
    UiServices& ui = services_.ui;
    Clock& clock = services_.clock;
    // During a search the window is already up and stays up afterwards.
    const bool wasVisible = ui.SearchProgressVisible();
    if (!wasVisible) {
        ui.ShowSearchProgress();
    }
    ui.SetSearchCaption(Text(settingUpCaption));
    const std::int64_t start = clock.NowMs();
    // Loops until kPowerUpMs have passed, showing the remaining milliseconds and the progress,
    // then pumping events so the Cancel button can be seen.
    for (;;) {
        const std::int64_t passed = clock.NowMs() - start;
        if (passed >= kPowerUpMs) {
            break;
        }
        ui.SetSearchComment(Text(powerUpComment) + std::to_string(kPowerUpMs - passed));
        ui.SetSearchProgress(static_cast<int>(passed), kPowerUpMs);
        services_.pump.ProcessEvents();
        if (ui.SearchCancelled()) {
            // A cancelled wait closes the port, so the device is not left half powered behind an
            // open port.
            Close();
            if (!wasVisible) {
                ui.HideSearchProgress();
            }
            return rc::kCancelled;
        }
        // Sleeps kPowerUpStepMs or whatever remains, whichever is less, so the wait does not
        // overshoot: with 10 ms left it sleeps 10.
        clock.SleepMs(
            static_cast<int>(std::min<std::int64_t>(kPowerUpStepMs, kPowerUpMs - passed)));
    }
    if (!wasVisible) {
        ui.HideSearchProgress();
    }
    return rc::kOk;
}

int TRS232_LinkLayer::EnumeratePlacements(TDevicePlacementList& placements) {
    return ChoosePlacements(placements, true);
}

int TRS232_LinkLayer::SelectPlacement(TAbstractDevicePlacement& placement) {
    TDevicePlacementList chosen;
    // With autodetection not offered, the dialog's Ok should give one placement; placement is left
    // unchanged when it gives none, and the result is still returned.
    const int result = ChoosePlacements(chosen, false);
    if (result == rc::kOk && chosen.Count() == 1) {
        placement.Assign(chosen.GetItem(0));
    }
    return result;
}

int TRS232_LinkLayer::ChoosePlacements(TDevicePlacementList& placements, bool allowAutodetection) {
    TRS232PortList ports;
    if (const int listed = ListPorts(ports); listed != rc::kOk) {
        return listed;
    }
    // The dialog opens on the choices made last time.
    SerialPortChoice choice{LastPortIndex, LastBaudRate, static_cast<int>(LastParity), LastPowered};
    if (!services_.ui.SelectCommPort(choice, allowAutodetection, PortDialogEntries(ports))) {
        return rc::kCancelled;
    }
    // The choices are saved on Ok even when the chosen index points at no port.
    LastPortIndex = choice.portIndex;
    LastParity = ParityFromCode(choice.parity);
    LastBaudRate = choice.baudRate;
    LastPowered = choice.powered;
    // Ok on an empty port list chooses nothing: the search then finds no device.
    if (choice.portIndex < 0 || static_cast<std::size_t>(choice.portIndex) >= ports.Count()) {
        return rc::kOk;
    }
    const TRS232Port& port = ports.GetItem(static_cast<std::size_t>(choice.portIndex));
    LastPortName = port.PortName;
    // A nonzero rate gives one placement; rate 0 is autodetection and gives one placement per rate
    // in kBaudRates order, ten in all.
    if (choice.baudRate != 0) {
        placements.Add(MakePlacement(port, choice.baudRate, LastParity, LastPowered));
        return rc::kOk;
    }
    for (const std::int32_t rate : kBaudRates) {
        placements.Add(MakePlacement(port, rate, LastParity, LastPowered));
    }
    return rc::kOk;
}

int TRS232_LinkLayer::EnumeratePortPlacements(TDevicePlacementList& placements, int port) {
    TRS232PortList ports;
    if (const int listed = ListPorts(ports); listed != rc::kOk) {
        return listed;
    }
    // port counts from 1: port 1 is item 0 of the listed ports.
    if (port < 1 || static_cast<std::size_t>(port) > ports.Count()) {
        return rc::kCancelled;
    }
    const TRS232Port& chosen = ports.GetItem(static_cast<std::size_t>(port - 1));
    for (const std::int32_t rate : kBaudRates) {
        placements.Add(MakePlacement(chosen, rate, SerialParity::None, false));
    }
    return rc::kOk;
}

}  // namespace zt
