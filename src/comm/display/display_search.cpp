/*
 * Finds customer displays on a link. DisplayLinkOf looks a protocol up by name and returns the
 * link under it. FindDisplays runs the comm manager's device search and keeps copies of the
 * devices whose catalogue row matches the wanted display models.
 */
#include "comm/display/display_search.h"

#include <algorithm>
#include <memory>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"
#include "comm/proj_info.h"
#include "comm/proj_registry.h"

namespace zt {

TAbstractLinkLayer* DisplayLinkOf(const TCommManager& comm, std::string_view protocolName) {
    const TAbstractProtocolLayer* protocol = comm.ProtocolLayers.FindByName(protocolName);
    return protocol != nullptr ? protocol->LinkLayer : nullptr;
}

int FindDisplays(TCommManager& comm, const TProjectRegistry& rows, TAbstractLinkLayer& link,
                 std::span<const std::int32_t> models, TDeviceInfoList& displays) {
    TDeviceInfoList found;
    // The found devices are filtered whatever the search returned, and that result is passed back
    // unchanged.
    const int searched = comm.SearchDevices(link, found);
    for (std::size_t i = 0; i < found.Count(); ++i) {
        const TDeviceInfo& device = found.GetItem(i);
        const TProjectInfo* row = rows.FindByProtocol(device.ProtocolLayer, device.DeviceTypeId);
        // A device is kept only with a catalogue row of the second-generation family, a placement,
        // and a model in the list.
        if (row == nullptr || row->Family != family::kSecondGeneration || !device.Placement ||
            std::find(models.begin(), models.end(), row->Model) == models.end()) {
            continue;
        }
        // The copy gets its own cloned placement, so it does not share one with the device in
        // found, which goes away on return.
        auto copy = std::make_unique<TDeviceInfo>();
        copy->Assign(device);
        copy->Placement = device.Placement->Clone();
        displays.Add(std::move(copy));
    }
    return searched;
}

}  // namespace zt
