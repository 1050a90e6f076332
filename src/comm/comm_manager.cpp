/*
 * Searches a link for devices. SearchDevices enumerates the link's placements, opens each in turn
 * and hands it to DetectOnPlacement, which asks the protocol layers bound to that link through
 * AskProtocol, customer-display protocol first. A busy guard lets only one search run at a time,
 * and a progress window lets the user cancel between placements.
 */
#include "comm/comm_manager.h"

#include <utility>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/ui_services.h"
#include "comm/deviceinfo.h"
#include "comm/placement.h"

namespace zt {

// Matches by name, and only two pairings count: the RS-232 link with its display protocol and the
// USB link with its display protocol. Every other protocol is treated as a non-display one.
bool IsDisplayProtocolOf(const TAbstractProtocolLayer& protocol, const TAbstractLinkLayer& link) {
    return (link.Name == kRs232LinkName && protocol.Name == kRs232DisplayProtocol) ||
           (link.Name == kUsbLinkName && protocol.Name == kUsbDisplayProtocol);
}

TCommManager::TCommManager(UiServices& ui, Pump& pump, std::string searchPicture)
    : ui_(ui), pump_(pump), searchPicture_(std::move(searchPicture)) {}

void TCommManager::UseCatalogue(const TProjectRegistry& catalogue) {
    for (std::size_t i = 0; i < ProtocolLayers.Count(); ++i) {
        ProtocolLayers.GetItem(i).UseCatalogue(&catalogue);
    }
}

int TCommManager::SearchDevices(TAbstractLinkLayer& link, TDeviceInfoList& devices) {
    // A second search started while one runs returns rc::kInterfaceInUse at once, without touching
    // the link or the devices.
    const BusyGuard guard(busy_);
    if (!guard.Acquired()) {
        return rc::kInterfaceInUse;
    }
    TDevicePlacementList placements;
    const int enumerated = link.EnumeratePlacements(placements);
    // An enumeration failure returns its code. An empty placement list returns the ok code and
    // leaves the devices unchanged.
    if (enumerated != rc::kOk || placements.Empty()) {
        return enumerated;
    }
    const std::size_t count = placements.Count();
    // There is no progress window for a single placement, so a one-placement search cannot be
    // cancelled.
    const bool showProgress = link.ShowProgress && count >= 2;
    if (showProgress) {
        ui_.ShowSearchProgress();
        ui_.SetSearchPicture(searchPicture_);
    }
    int result = rc::kOk;
    for (std::size_t index = 0; index < count; ++index) {
        const TAbstractDevicePlacement& placement = placements.GetItem(index);
        // A placement that fails to open ends the whole search with that code, and the placements
        // after it are not tried.
        result = link.Open(placement);
        if (result != rc::kOk) {
            break;
        }
        if (showProgress) {
            ui_.SetSearchProgress(static_cast<int>(index + 1), static_cast<int>(count));
            ui_.SetSearchComment(placement.Name);
            pump_.ProcessEvents();
            // Cancel is checked before detection, so the placement just opened is closed again
            // without being probed.
            if (ui_.SearchCancelled()) {
                link.Close();
                result = rc::kCancelled;
                break;
            }
        }
        DetectOnPlacement(link, placement, devices);
        link.Close();
        if (link.StopOnFirst && !devices.Empty()) {
            break;
        }
    }
    if (showProgress) {
        ui_.HideSearchProgress();
    }
    // Detection results never reach this code: it is kOk, the failing Open code or rc::kCancelled.
    return result;
}

void TCommManager::DetectOnPlacement(TAbstractLinkLayer& link,
                                     const TAbstractDevicePlacement& placement,
                                     TDeviceInfoList& devices) {
    // The link's customer-display protocol is asked first, on every placement.
    for (std::size_t i = 0; i < ProtocolLayers.Count(); ++i) {
        TAbstractProtocolLayer& protocol = ProtocolLayers.GetItem(i);
        if (protocol.LinkLayer == &link && IsDisplayProtocolOf(protocol, link) &&
            !AskProtocol(protocol, link, placement, devices)) {
            break;
        }
    }
    // Then the other protocols of the link, only while nothing has been found.
    for (std::size_t i = 0; i < ProtocolLayers.Count() && devices.Empty(); ++i) {
        TAbstractProtocolLayer& protocol = ProtocolLayers.GetItem(i);
        if (protocol.LinkLayer == &link && !IsDisplayProtocolOf(protocol, link) &&
            !AskProtocol(protocol, link, placement, devices)) {
            break;
        }
    }
}

bool TCommManager::AskProtocol(TAbstractProtocolLayer& protocol, TAbstractLinkLayer& link,
                               const TAbstractDevicePlacement& placement,
                               TDeviceInfoList& devices) {
    // A failed probe drains the link and lets the loop try the next protocol. A successful one
    // stops the loop only under StopOnFirst. For example, with StopOnFirst set and the display
    // protocol answering ok, the first loop ends there.
    if (protocol.Detect(devices, placement) != rc::kOk) {
        // Whatever the device still sends would confuse the next protocol's probe.
        link.Drain();
        return true;
    }
    return !link.StopOnFirst;
}

}  // namespace zt
