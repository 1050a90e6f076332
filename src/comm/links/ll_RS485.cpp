#include "comm/links/ll_RS485.h"

#include "base/clock.h"
#include "base/ui_services.h"
#include "comm/placement.h"
#include "comm/links/rs232_ports.h"
#include "comm/links/serial_port.h"

namespace zt {
namespace {

// The lowest and highest address a device can have; 0 and 255 are never devices.
constexpr int kFirstAddress = 1;
constexpr int kLastAddress = 254;
// The scan reads the port in portions of this size.
constexpr std::size_t kScanChunk = 16;

}  // namespace

TRS485_LinkLayer::TRS485_LinkLayer(const LinkServices& services, std::unique_ptr<SerialPort> port,
                                   std::unique_ptr<SerialPortLister> lister)
    : SerialLinkLayer("RS485", false, services, std::move(port), std::move(lister)) {}

int TRS485_LinkLayer::Open(const TAbstractDevicePlacement& placement) {
    const auto* bus = dynamic_cast<const TRS485DevicePlacement*>(&placement);
    if (bus == nullptr) {
        return rc::kWrongPlacement;
    }
    address_ = bus->Address;
    bool fresh = false;
    const int acquired = port_.Acquire(bus->DevicePath, fresh);
    if (acquired != rc::kOk) {
        return acquired;
    }
    SerialPort& port = port_.Port();
    if (port.Configure(kBaudRate, SerialParity::None) != rc::kOk) {
        port_.Release();
        return rc::kInterfaceInUse;
    }
    // Without direction control nothing the program sends reaches the bus: a port that has
    // none says so rather than looking like a port in use.
    if (const int lines = port.SetControlLines(true, RtsControl::Toggle); lines != rc::kOk) {
        port_.Release();
        return lines == rc::kNoDirectionControl ? lines : rc::kInterfaceInUse;
    }
    return rc::kOk;
}

int TRS485_LinkLayer::EnumeratePlacements(TDevicePlacementList& placements) {
    TRS232PortList ports;
    if (const int listed = ListPorts(ports); listed != rc::kOk) {
        return listed;
    }
    int index = LastPortIndex;
    if (!services_.ui.SelectCommPort485(index, PortDialogEntries(ports))) {
        return rc::kCancelled;
    }
    LastPortIndex = index;
    if (index < 0 || static_cast<std::size_t>(index) >= ports.Count()) {
        return rc::kOk;  // Ok on an empty port list: no bus, no device
    }
    TRS485DevicePlacement scanPlacement;
    scanPlacement.DevicePath = ports.GetItem(static_cast<std::size_t>(index)).DevicePath;
    const int opened = Open(scanPlacement);
    if (opened != rc::kOk) {
        return opened;
    }
    std::array<bool, 256> present{};
    // A failed scan lists nothing; the search then finds no device.
    if (ScanBus(present)) {
        for (int address = kFirstAddress; address <= kLastAddress; ++address) {
            if (present[static_cast<std::size_t>(address)]) {
                auto placement = std::make_unique<TRS485DevicePlacement>();
                placement->DevicePath = scanPlacement.DevicePath;
                placement->Address = static_cast<std::uint8_t>(address);
                placements.Add(std::move(placement));
            }
        }
    }
    return Close();
}

bool TRS485_LinkLayer::ScanBus(std::array<bool, 256>& present) {
    if (port_.Write(kScanFrame) != rc::kOk) {
        return false;
    }
    Clock& clock = services_.clock;
    const std::int64_t end = clock.NowMs() + kScanMs;
    for (std::int64_t now = clock.NowMs(); now < end; now = clock.NowMs()) {
        if (port_.WaitForInput(static_cast<int>(end - now)) != rc::kOk) {
            return false;
        }
        std::array<std::uint8_t, kScanChunk> chunk{};
        std::size_t got = 0;
        if (port_.Read(chunk, got) != rc::kOk) {
            return false;
        }
        for (std::size_t i = 0; i < got; ++i) {
            present[chunk[i]] = true;
        }
    }
    return true;
}

}  // namespace zt
