#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "catalogue/catalogue.h"
#include "comm/dc_list.h"
#include "comm/dc_vant2_rig.h"
#include "comm/fake_layers.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"

namespace zt::testing {

// The communication layers and tests of the families that the program does not build yet,
// as the catalogue names them.
inline const std::vector<std::string>& OtherCommunicationLayerNames() {
    static const std::vector<std::string> names{
        "TVantPyxQel_CommunicationLayer",     "TVant_RS232_CommunicationLayer",
        "TZEPT_PS2_CommunicationLayer",       "TZEPT_PS2_KYN_CommunicationLayer",
        "TZEPT_USB_CommunicationLayer",       "TZEPT_RS232_CommunicationLayer",
        "TZEPT_RS232_PWR_CommunicationLayer", "TVant2VFD_USB_CommunicationLayer",
        "TVant2VFD_RS232_CommunicationLayer"};
    return names;
}
inline const std::vector<std::string>& TestNames() {
    static const std::vector<std::string> names{
        "TKeyTestDialog",    "TAsciiTestDialog",   "TRS485LedsTestDialog", "TVario8TestDialog",
        "TUSBVFDTestDialog", "TUSBVFDTestDialog2", "TRS232VFDTestDialog"};
    return names;
}

// A communication layer that answers every operation with 0 and does nothing.
class IdleCommunicationLayer final : public TAbstractCommunicationLayer {
  public:
    int Upload(TDeviceInfo&, TProjectInfo&, const ProgressCallback&, TAbstractRootDataList&,
               TErrorManager&) override {
        return rc::kOk;
    }
    int Download(TDeviceInfo&, TAbstractRootDataList&, const ProgressCallback&) override {
        return rc::kOk;
    }
    int GetInfo(TDeviceInfo&, TProjectInfo&, TValueStringList&) override { return rc::kOk; }
    int UpdateFirmware(TDeviceInfo&, const TFRMFileLoader&, const ProgressCallback&) override {
        return rc::kOk;
    }
};

// A protocol that finds no device.
class SilentProtocol final : public DetectOnlyProtocol {
  public:
    using DetectOnlyProtocol::DetectOnlyProtocol;
    int Detect(TDeviceInfoList&, const TAbstractDevicePlacement&) override { return rc::kNoAnswer; }
};

class IdleTest final : public TAbstractTestDialog {
  public:
    explicit IdleTest(std::string caption) : TAbstractTestDialog(std::move(caption)) {}
    void Execute(const TDeviceInfo*) override {}
};

// The program's singletons as the catalogue finds them: the four link layers over a simulated
// machine with one VANT-II keyboard, the frame protocols and the VANT-II communication layers
// as start-up registers them; and, when a test asks for them, the first-generation protocols
// and every other communication layer and test under the names the catalogue gives.
class CatalogueWorld {
  public:
    explicit CatalogueWorld(Interface wire = Interface::Ps2,
                            const sim::FrameIdentity& identity = {})
        : rig(wire, identity) {
        RegisterVant2TestTexts();
        RegisterVant2CommunicationLayers(communicationLayers, rig.manager.ProtocolLayers,
                                         rig.services);
    }

    // The first-generation protocols, which find no device here.
    void AddFirstGenerationProtocols() {
        rig.manager.ProtocolLayers.Add(std::make_unique<SilentProtocol>("[PR]VANT PS/2", *rig.ps2));
        rig.manager.ProtocolLayers.Add(
            std::make_unique<SilentProtocol>("[PR]VANT RS232", *rig.rs232));
    }
    void AddOtherCommunicationLayers() {
        for (const std::string& name : OtherCommunicationLayerNames()) {
            communicationLayers.Add(name, std::make_unique<IdleCommunicationLayer>());
        }
    }
    void AddTests() {
        for (const std::string& name : TestNames()) {
            tests.Add(name, std::make_unique<IdleTest>(name));
        }
    }
    // Everything the catalogue names, registered.
    void AddEverything() {
        AddFirstGenerationProtocols();
        AddOtherCommunicationLayers();
        AddTests();
    }

    void RegisterRows() {
        catalogue.RegisterRows(registry,
                               TCatalogueSingletons{rig.manager, communicationLayers, tests});
    }

    TAbstractProtocolLayer* Protocol(const std::string& name) const {
        return rig.manager.ProtocolLayers.FindByName(name);
    }
    FakeUi& ui() { return rig.ui(); }

    Vant2Rig rig;
    TCommunicationLayerList communicationLayers;
    TTestDialogsManager tests;
    TCatalogue catalogue{rig.world.ui, rig.world.pump};
    TProjectRegistry registry;
};

}  // namespace zt::testing
