/*
 * Turns the lister's port records into the owned list the port dialogs use, and that list into the
 * entries the dialogs show; PortDialogEntries only reads what ListSerialPorts filled.
 */
#include "comm/links/rs232_ports.h"

#include <memory>

#include "base/errorcodes.h"
#include "comm/links/serial_port.h"

namespace zt {

int ListSerialPorts(SerialPortLister& lister, TRS232PortList& ports) {
    ports.Clear();
    std::vector<SerialPortInfo> found;
    // The list was cleared before asking, so a failing lister leaves it empty rather than holding
    // the earlier ports.
    const int listed = lister.ListPorts(found);
    if (listed != rc::kOk) {
        return listed;
    }
    for (SerialPortInfo& info : found) {
        auto port = std::make_unique<TRS232Port>();
        // The record's strings are moved out; found is not read after this loop.
        port->DevicePath = std::move(info.devicePath);
        port->PortName = std::move(info.portName);
        port->Description = std::move(info.description);
        ports.Add(std::move(port));
    }
    return rc::kOk;
}

std::vector<PortListEntry> PortDialogEntries(const TRS232PortList& ports) {
    std::vector<PortListEntry> entries;
    entries.reserve(ports.Count());
    for (std::size_t i = 0; i < ports.Count(); ++i) {
        const TRS232Port& port = ports.GetItem(i);
        entries.push_back({port.PortName, port.Description});
    }
    return entries;
}

}  // namespace zt
