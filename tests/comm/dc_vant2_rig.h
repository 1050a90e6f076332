#pragma once

#include <memory>

#include "comm/vant2/dc_vant2.h"
#include "keyboard_machine.h"

namespace zt::testing {

// A simulated machine with one VANT2 keyboard on one interface, and the VANT2 communication
// layers on top.
class Vant2Rig : public KeyboardMachine<sim::Vant2Device> {
  public:
    explicit Vant2Rig(Interface wire, const sim::FrameIdentity& identity = {})
        : KeyboardMachine(wire, identity) {
        RegisterVant2CommunicationTexts();
        layers = CreateVant2CommunicationLayers(manager.ProtocolLayers, services);
    }

    TVant2Abstract_CommunicationLayer& Layer() {
        switch (wire()) {
            case Interface::Ps2:
                return *layers->PS2;
            case Interface::Usb:
                return *layers->USB;
            case Interface::Rs232:
                return *layers->RS232;
            case Interface::Rs485:
                break;
        }
        return *layers->RS485;
    }

    // A row of the data class whose progress goes to the fake user.
    DataSetRow& Row(DataSetRow::Create create) { return KeyboardMachine::Row(create, Layer(), 6); }

    int Upload(TDeviceInfo& target, DataSetRow& row, TAbstractRootDataList& data) {
        TErrorManager ignored;
        return Upload(target, row, data, ignored);
    }
    int Upload(TDeviceInfo& target, DataSetRow& row, TAbstractRootDataList& data,
               TErrorManager& messages) {
        // The layer works on a copy, so the project's own data set stays as it is.
        return Layer().Upload(target, row, row.BoundProgress(), data, messages);
    }

    std::unique_ptr<TVant2CommunicationLayers> layers;
};

}  // namespace zt::testing
