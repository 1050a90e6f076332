#pragma once

#include <string>
#include <vector>

#include "base/ui_services.h"
#include "comm/owning_list.h"

namespace zt {

class SerialPortLister;

// One serial port offered in the port dialogs.
class TRS232Port {
  public:
    std::string DevicePath;
    std::string Description;
    std::string PortName;
};

class TRS232PortList final : public OwningList<TRS232Port> {};

// Clears the list and fills it with the machine's serial ports, in the lister's order
// (ports held by another program included). The lister's failure code is returned; the
// list then stays empty.
int ListSerialPorts(SerialPortLister& lister, TRS232PortList& ports);

// The ports as the dialogs show them.
std::vector<PortListEntry> PortDialogEntries(const TRS232PortList& ports);

}  // namespace zt
