#pragma once

#include <string>

#include "comm/device_busy.h"
#include "comm/ll_template.h"
#include "comm/pl_template.h"
#include "comm/tl_template.h"

namespace zt {

class Pump;
class TAbstractDevicePlacement;
class TDeviceInfoList;
class TProjectRegistry;
class UiServices;

// Names by which the search tells the customer-display protocols, asked first on their
// link, from the keyboard protocols.
inline constexpr std::string_view kRs232LinkName = "RS232";
inline constexpr std::string_view kUsbLinkName = "USB";
inline constexpr std::string_view kRs232DisplayProtocol = "[PR]ZEPT RS232VFD";
inline constexpr std::string_view kUsbDisplayProtocol = "[PR]ZEPT USBVFD";

// The registries of link, transport and protocol layers (each owns its layers and keeps
// registration order) and the device search over one link.
class TCommManager {
  public:
    // searchPicture: the picture-cache name drawn into the search progress window.
    TCommManager(UiServices& ui, Pump& pump, std::string searchPicture);
    TCommManager(const TCommManager&) = delete;
    TCommManager& operator=(const TCommManager&) = delete;

    // Declared in this order so that protocol layers go first, then the transports they
    // use, then the links.
    TLinkLayerList LinkLayers;
    TTransportLayerList TransportLayers;
    TProtocolLayerList ProtocolLayers;

    const std::string& SearchPicture() const { return searchPicture_; }
    // The flag that keeps device operations from overlapping.
    DeviceBusy& Busy() { return busy_; }

    // Hands the catalogue to every protocol layer registered so far, so that a detected
    // device's row may replace the memory size it reports. Start-up calls it once all
    // protocol layers are registered.
    void UseCatalogue(const TProjectRegistry& catalogue);

    // Appends every device identified on the link's placements to the (empty) list. On each
    // placement the link's customer-display protocol is asked first and the other protocols
    // of the link, in registration order, only while the list is still empty; on links that
    // stop on the first device the search ends with it. Over several placements a link that
    // shows progress shows the search window, whose Cancel ends the search with 1. A failed
    // enumeration or Open ends the search with its code; devices found so far stay listed.
    // An empty list with result 0 means nothing answered. Refused with 4 while another
    // device operation runs.
    int SearchDevices(TAbstractLinkLayer& link, TDeviceInfoList& devices);

  private:
    void DetectOnPlacement(TAbstractLinkLayer& link, const TAbstractDevicePlacement& placement,
                           TDeviceInfoList& devices);
    // Asks one protocol; false when the pass ends here (a device found on a link that stops
    // on the first).
    bool AskProtocol(TAbstractProtocolLayer& protocol, TAbstractLinkLayer& link,
                     const TAbstractDevicePlacement& placement, TDeviceInfoList& devices);

    UiServices& ui_;
    Pump& pump_;
    std::string searchPicture_;
    DeviceBusy busy_;
};

// True for the customer-display protocol of the link (asked before the others).
bool IsDisplayProtocolOf(const TAbstractProtocolLayer& protocol, const TAbstractLinkLayer& link);

}  // namespace zt
