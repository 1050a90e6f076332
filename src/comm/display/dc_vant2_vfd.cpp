/*
 * Builds and registers the Vant2 VFD communication layers, one for the RS232 link and one for USB.
 * The shared base sends information requests and firmware updates to the Vant2 info and firmware
 * helpers. It exchanges through the protocol's transport and pauses on the injected clock and
 * pump. Each leaf only moves its own parts of the project data to and from the settings block.
 * Start-up creates both layers with the protocols looked up by name and registers them under the
 * class names that the catalogue rows look for.
 */
#include "comm/display/dc_vant2_vfd.h"

#include "base/errorcodes.h"
#include "base/ui_services.h"
#include "comm/dc_list.h"
#include "comm/deviceinfo.h"
#include "comm/display/display_exchange.h"
#include "comm/display/display_settings.h"
#include "comm/frames/pl_zept.h"
#include "comm/pl_template.h"
#include "comm/vant2/dc_vant2_firmware.h"
#include "comm/vant2/dc_vant2_info.h"
#include "model/projectData.h"

namespace zt {

TVant2VFDAbstract_CommunicationLayer::TVant2VFDAbstract_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services, Pump& pump)
    : TProtocolCommunicationLayer(protocol), services_(services), pump_(pump) {}

TDisplayExchange TVant2VFDAbstract_CommunicationLayer::Exchange() {
    // Without a protocol layer, the exchange is given no transport.
    return TDisplayExchange(ProtocolLayer != nullptr ? ProtocolLayer->TransportLayer : nullptr,
                            services_.clock, pump_);
}

void TVant2VFDAbstract_CommunicationLayer::Pause(int ms) {
    // Uses the services' clock, so the same pause runs on whichever clock was injected.
    PauseWithEvents(services_.clock, pump_, ms);
}

int TVant2VFDAbstract_CommunicationLayer::GetInfo(TDeviceInfo& device, TProjectInfo& row,
                                                  TValueStringList& lines) {
    return ListSecondGenerationInfo(*this, services_, device, row, lines);
}

int TVant2VFDAbstract_CommunicationLayer::UpdateFirmware(TDeviceInfo& device,
                                                         const TFRMFileLoader& firmware,
                                                         const ProgressCallback& progress) {
    return RunFirmwareUpdate(*this, services_, device, firmware, progress);
}

void TVant2VFDUSBAbstract_CommunicationLayer::PrepareForTest() {
    // Shows the wait cursor for the whole kReconnectMs pause and hides it once the pause returns.
    Services().ui.ShowWaitCursor();
    Pause(kReconnectMs);
    Services().ui.HideWaitCursor();
}

// --- Leaves ---

TVant2VFD_RS232_CommunicationLayer::TVant2VFD_RS232_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services, Pump& pump)
    : TVant2VFDAbstract_CommunicationLayer(protocol, services, pump) {}

int TVant2VFD_RS232_CommunicationLayer::WriteSettings(TVANT2VFDProjectData& data,
                                                      TVant2SettingsBlock& block) {
    // A data set without RS232 settings writes nothing into the block and still succeeds.
    if (const TRS232_Interface_Data* part = data.RS232()) {
        WriteDisplayRs232Settings(*part, block);
    }
    return rc::kOk;
}

int TVant2VFD_RS232_CommunicationLayer::ReadSettings(TVANT2VFDProjectData& data,
                                                     const TVant2SettingsBlock& block) {
    // Each part is read only when the data set has it; a missing part is skipped without error.
    if (TRS232_Interface_Data* part = data.RS232()) {
        ReadDisplayRs232Settings(*part, block);
    }
    // The RS232 layer reads the character tables too, though it writes none.
    if (TVFDData* display = data.VFD()) {
        ReadDisplayCharacterTables(*display, block);
    }
    return rc::kOk;
}

TVant2VFD_USB_CommunicationLayer::TVant2VFD_USB_CommunicationLayer(
    TAbstractProtocolLayer* protocol, const CommunicationServices& services, Pump& pump)
    : TVant2VFDUSBAbstract_CommunicationLayer(protocol, services, pump) {}

int TVant2VFD_USB_CommunicationLayer::WriteSettings(TVANT2VFDProjectData& data,
                                                    TVant2SettingsBlock& block) {
    // Over USB only the display part carries settings; without it the block is left alone.
    if (const TVFDData* display = data.VFD()) {
        WriteDisplayUsbSettings(*display, block);
    }
    return rc::kOk;
}

int TVant2VFD_USB_CommunicationLayer::ReadSettings(TVANT2VFDProjectData& data,
                                                   const TVant2SettingsBlock& block) {
    if (TVFDData* display = data.VFD()) {
        ReadDisplayCharacterTables(*display, block);
        ReadDisplayUsbSettings(*display, block);
    }
    return rc::kOk;
}

// --- Start-up ---

std::unique_ptr<TVant2VFDCommunicationLayers> CreateVant2VFDCommunicationLayers(
    const TProtocolLayerList& protocols, const CommunicationServices& services, Pump& pump) {
    auto layers = std::make_unique<TVant2VFDCommunicationLayers>();
    // Each layer takes the protocol registered under its protocol class's kName.
    layers->RS232 = std::make_unique<TVant2VFD_RS232_CommunicationLayer>(
        protocols.FindByName(TZEPT_RS232VFD_ProtocolLayer::kName), services, pump);
    layers->USB = std::make_unique<TVant2VFD_USB_CommunicationLayer>(
        protocols.FindByName(TZEPT_USB_VFD_ProtocolLayer::kName), services, pump);
    return layers;
}

void RegisterVant2VFDCommunicationLayers(TCommunicationLayerList& list,
                                         const TProtocolLayerList& protocols,
                                         const CommunicationServices& services, Pump& pump) {
    std::unique_ptr<TVant2VFDCommunicationLayers> layers =
        CreateVant2VFDCommunicationLayers(protocols, services, pump);
    // These names are the strings the catalogue rows search for; changing one leaves those rows
    // without a layer.
    list.Add("TVant2VFD_RS232_CommunicationLayer", std::move(layers->RS232));
    // Ownership moves to the list; the emptied holder struct is destroyed on return.
    list.Add("TVant2VFD_USB_CommunicationLayer", std::move(layers->USB));
}

}  // namespace zt
