#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "base/sharedstrings.h"
#include "catalogue/catalogue.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/fingerprint/fp_guidance.h"
#include "comm/fingerprint/fp_ps2_provider.h"
#include "comm/frames/frame_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"
#include "comm/touch/touch_ps2_provider.h"
#include "comm/tunnel/keyboard_search.h"
#include "comm/vant2/dc_vant2.h"
#include "compilers/abstractcompiler.h"
#include "link_fixture.h"
#include "sim/frame_endpoints.h"
#include "sim/kyn_module.h"
#include "sim/module_keyboard.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/touch_reader.h"
#include "sim/vant2_device.h"

namespace zt::testing {

// Device type ids of the catalogue: a VANT-II PS/2 keyboard with a fingerprint module, one
// with a touch-memory reader, and one with neither.
inline constexpr std::uint16_t kKynKeyboard = 0x600;
inline constexpr std::uint16_t kTouchKeyboard = 0x800;
inline constexpr std::uint16_t kPlainKeyboard = 0x670;

inline sim::FrameIdentity KeyboardOfType(std::uint16_t deviceTypeId) {
    sim::FrameIdentity identity;
    identity.deviceTypeId = deviceTypeId;
    return identity;
}

// The texts the providers, their windows, the error box and the upload show.
inline void RegisterModuleTestTexts() {
    RegisterSharedStrings();
    RegisterErrorTexts();
    RegisterCompilerTexts();
    TRS232_LinkLayer::RegisterTexts();
    TFPProgressNotifier::RegisterTexts();
    TKovra_Touch_Provider::RegisterTexts();
}

// A simulated machine with one VANT-II keyboard on the PS/2 port that carries a fingerprint
// module and a touch-memory reader. The program's own PS/2 link reaches it through the
// simulated keyboard port; the frame layers, the catalogue's rows, the VANT-II communication
// layers and both module providers are set up as start-up sets them, all on one virtual clock.
class ModuleRig {
  public:
    explicit ModuleRig(std::uint16_t deviceTypeId = kKynKeyboard)
        : keyboard(KeyboardOfType(deviceTypeId)) {
        sim::SimulatedLinkBackends backends(keyboardPort, hid, serialPorts);
        const LinkLayers links = AddLinkLayers(manager.LinkLayers, world.Services(), backends);
        ps2 = &links.Ps2;
        RegisterFrameLayers(manager, FrameLinksOf(links), world.clock, world.pump,
                            [] { return false; });
        RegisterVant2CommunicationTexts();
        communication.uploadFingerprintUsers = [this](const TKYNData& part) {
            return fingerprint->UploadUsers(part);
        };
        RegisterVant2CommunicationLayers(communicationLayers, manager.ProtocolLayers,
                                         communication);
        catalogue.RegisterRows(rows, TCatalogueSingletons{manager, communicationLayers, tests});
        world.options.ShowTestWindow = false;
        // Last, as at start-up: the providers find their protocol layer when they are made.
        fingerprint.emplace(services);
        touchProvider.emplace(services);
    }

    FakeUi& ui() { return world.ui; }
    VirtualClock& clock() { return world.clock; }

    // Searches the PS/2 port as the project operations do; the only device found, or none.
    TDeviceInfo* Find() {
        found.Clear();
        if (manager.SearchDevices(*ps2, found) != rc::kOk ||
            found.Count() != 1) {
            return nullptr;
        }
        return &found.GetItem(0);
    }

    // The tunnel commands the keyboard received with this command byte, in order.
    std::vector<sim::TunnelRequest> Tunnelled(std::uint8_t command) const {
        std::vector<sim::TunnelRequest> requests;
        for (const sim::TunnelRequest& request : device.TunnelRequests()) {
            if (request.command == command) {
                requests.push_back(request);
            }
        }
        return requests;
    }

    // The shortest time between two commands of this kind in a row.
    std::int64_t ShortestGap(std::uint8_t command) const {
        std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
        const std::vector<sim::TunnelRequest> requests = Tunnelled(command);
        for (std::size_t i = 1; i < requests.size(); ++i) {
            shortest = std::min(shortest, requests[i].at - requests[i - 1].at);
        }
        return shortest;
    }

    // Nothing is left held: the keyboard is back with the system, the device is free.
    void ExpectEverythingLetGo() {
        EXPECT_EQ(keyboardPort.Mode(), 0u) << "the keyboard was not given back";
        EXPECT_FALSE(manager.Busy().IsBusy());
        EXPECT_FALSE(kyn.ChannelOpen());
        EXPECT_FALSE(touch.On());
    }

    LinkWorld world;
    sim::Vant2Device keyboard;
    sim::KynModule kyn{world.clock};
    sim::TouchReader touch{world.clock};
    sim::ModuleKeyboard device{world.clock, keyboard, &kyn, &touch};
    sim::Ps2FrameEndpoint endpoint{device};
    sim::SimulatedKeyboardPort keyboardPort{world.clock, &endpoint};
    sim::SimulatedHidDevices hid{world.clock};
    sim::SimulatedSerialPorts serialPorts{world.clock};
    TCommManager manager{world.ui, world.pump, "search_jpg"};
    TPS2_LinkLayer* ps2 = nullptr;
    CommunicationServices communication{world.ui, world.clock, world.options, manager.Busy(), {}};
    TCommunicationLayerList communicationLayers;
    TTestDialogsManager tests;
    TCatalogue catalogue{world.ui, world.pump};
    TProjectRegistry rows;
    ModuleProviderServices services{manager, rows, world.ui, world.pump, world.clock};
    std::optional<TKovra_FP_Provider> fingerprint;
    std::optional<TKovra_Touch_Provider> touchProvider;
    TDeviceInfoList found;
};

}  // namespace zt::testing
