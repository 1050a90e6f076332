#include "comm/tunnel/keyboard_search.h"

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/proj_registry.h"

namespace zt {
namespace {

// The first device that the protocol itself identified and whose row carries the feature.
const TDeviceInfo* FirstWithFeature(const TDeviceInfoList& devices,
                                    const TProjectRegistry& rows,
                                    const TAbstractProtocolLayer& protocol, int feature) {
    for (std::size_t i = 0; i < devices.Count(); ++i) {
        const TDeviceInfo& device = devices.GetItem(i);
        // A device of another protocol cannot be reached through this one's commands.
        if (device.ProtocolLayer != &protocol || !device.Placement) {
            continue;
        }
        const TProjectInfo* row = rows.FindByProtocol(&protocol, device.DeviceTypeId);
        if (row != nullptr && row->HasFeature(feature)) {
            return &device;
        }
    }
    return nullptr;
}

}  // namespace

int OpenKeyboardWithFeature(const ModuleProviderServices& services,
                            TAbstractProtocolLayer& protocol, int feature, int missingCode) {
    if (protocol.LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    TDeviceInfoList devices;
    const int searched = services.comm.SearchDevices(*protocol.LinkLayer, devices);
    if (searched != rc::kOk) {
        return searched;
    }
    if (devices.Empty()) {
        return rc::kDeviceNotFound;
    }
    const TDeviceInfo* keyboard = FirstWithFeature(devices, services.rows, protocol, feature);
    if (keyboard == nullptr) {
        // Keyboards answered: the user is told that the one plugged in lacks the module.
        return missingCode;
    }
    return protocol.Open(*keyboard->Placement);
}

}  // namespace zt
