#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/virtual_clock.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/gen1/dc_vantpyxqel.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/pl_vant_rs232.h"
#include "comm/gen1/vant_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/proj_registry.h"
#include "compilers/abstractcompiler.h"
#include "dc_vant2_rig.h"
#include "link_fixture.h"
#include "model/ErrorManager.h"
#include "model/projectDataSets.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/vant_device.h"
#include "sim/vant_endpoints.h"
#include "support/data_set_row.h"

namespace zt::testing {

// The two interfaces of the first generation.
enum class Gen1Wire { Ps2, Rs232 };

inline const char* Gen1WireName(Gen1Wire wire) {
    return wire == Gen1Wire::Ps2 ? "Ps2" : "Rs232";
}

inline std::ostream& operator<<(std::ostream& out, Gen1Wire wire) {
    return out << Gen1WireName(wire);
}

// The type ids of the models the tests use: a 32-key VANT keyboard on each interface and the
// PYX reader, which reports 8 KiB but has 496 bytes.
inline constexpr std::int32_t kVantPs2Keyboard32 = 0x02E;
inline constexpr std::int32_t kVantRs232Keyboard32 = 0x005;
inline constexpr std::int32_t kPyxReader = 0x010;
inline constexpr std::int32_t kPyxMemory = 496;

inline sim::VantIdentity IdentityOf(std::int32_t typeId, std::uint16_t deviceCode = 12345) {
    sim::VantIdentity identity;
    identity.deviceCode = deviceCode;
    identity.typeLow = static_cast<std::uint8_t>(typeId);
    identity.sizeCode = static_cast<std::uint8_t>(typeId >> 8);
    return identity;
}

// The texts that the layers, their error boxes and the compiler show.
inline void RegisterGen1TestTexts() {
    RegisterVant2TestTexts();
}

// A simulated machine with one first-generation device on the PS/2 port or a serial port.
// The program's own link layers reach it over the simulated keyboard port and serial ports;
// the transports and protocols of both generations are registered as start-up registers
// them, with a catalogue of test rows, and the first-generation communication layers sit
// on top, all on one virtual clock.
class Gen1Rig {
  public:
    explicit Gen1Rig(Gen1Wire wire, const sim::VantIdentity& identity = {},
                     std::size_t memoryBytes = 0)
        : wire_(wire), device(identity, memoryBytes) {
        sim::SimulatedLinkBackends backends(keyboardPort, hid, serialPorts);
        const LinkLayers links = AddLinkLayers(manager.LinkLayers, world.Services(), backends);
        ps2 = &links.Ps2;
        rs232 = &links.Rs232;
        const auto notebookMode = [this] { return world.options.NoteBookMode; };
        TVANT_PS2_TransportLayer& vantPs2 =
            AddVantPs2Transport(manager, links.Ps2, world.clock, world.pump);
        RegisterFrameLayers(manager, FrameLinksOf(links), world.clock, world.pump, notebookMode);
        RegisterVantLayers(manager, vantPs2, links.Rs232, world.clock, world.pump, notebookMode);
        manager.UseCatalogue(catalogue);
        if (wire == Gen1Wire::Rs232) {
            serialLine = &serialPorts.AddPort("ttyS1", &rs232Endpoint);
        }
        layers = CreateVantCommunicationLayers(manager.ProtocolLayers, services);
        // Serial ports close 200 ms after they are let go, as the event loop would see to.
        world.clock.AddListener([this](std::int64_t) { rs232->CloseIfDue(); });
    }

    Gen1Wire wire() const { return wire_; }
    FakeUi& ui() { return world.ui; }
    VirtualClock& clock() { return world.clock; }
    TOptionsBatch& options() { return world.options; }
    TAbstractLinkLayer& Link() {
        return wire_ == Gen1Wire::Ps2 ? static_cast<TAbstractLinkLayer&>(*ps2) : *rs232;
    }
    TAbstractVant_CommunicationLayer& Layer() {
        return wire_ == Gen1Wire::Ps2 ? static_cast<TAbstractVant_CommunicationLayer&>(*layers->PS2)
                                      : *layers->RS232;
    }
    TAbstractProtocolLayer& Protocol() { return *Layer().ProtocolLayer; }
    // The wire faults of the device's endpoint.
    sim::WireFaults& wireFaults() {
        return wire_ == Gen1Wire::Ps2 ? ps2Endpoint.wireFaults : rs232Endpoint.wireFaults;
    }
    sim::wire::AnswerTiming& timing() {
        return wire_ == Gen1Wire::Ps2 ? ps2Endpoint.timing : rs232Endpoint.timing;
    }
    // Every byte the program put on the wire.
    const std::vector<std::uint8_t>& Written() const {
        return wire_ == Gen1Wire::Ps2 ? keyboardPort.written : serialLine->written;
    }

    // Searches the interface as the project operations do; the only device found, or none.
    TDeviceInfo* Find() { return FindOnlyDevice(manager, Link(), found); }

    // Find for an operation that the test expects to reach the device: the device's
    // requests and the user's messages start empty.
    TDeviceInfo* FindAfresh() {
        TDeviceInfo* target = Find();
        EXPECT_NE(target, nullptr) << "the device was not found";
        device.ClearRequests();
        world.ui.messages.clear();
        world.ui.calls.clear();
        return target;
    }

    // Pulls the cable now, or plugs it back in, which takes the user a second (what the
    // device still had to say is over by then).
    void PullCable(bool pulled = true) {
        if (!pulled) {
            world.clock.SleepMs(1000);
        }
        const std::int64_t at = pulled ? world.clock.NowMs() : -1;
        if (wire_ == Gen1Wire::Ps2) {
            keyboardPort.pulledAt = at;
        } else {
            serialLine->pulledAt = at;
        }
    }

    // A catalogue row of the model for this interface's protocol, whose data sets are of one
    // class and whose progress goes to the fake user.
    DataSetRow& Row(DataSetRow::Create create, std::int32_t model,
                    std::int32_t memorySizeOverride = 0) {
        auto row = std::make_unique<DataSetRow>(world.ui, world.pump, create);
        row->ProtocolLayer = &Protocol();
        row->LinkLayer = &Link();
        row->Model = model;
        row->MemorySizeOverride = memorySizeOverride;
        row->CommunicationLayer = &Layer();
        row->TestDialog = &test;
        row->Family = 0;
        row->ModelCaption = "VANT";
        return static_cast<DataSetRow&>(catalogue.Add(std::move(row)));
    }

    int Upload(TDeviceInfo& target, DataSetRow& row, TAbstractRootDataList& data) {
        TErrorManager ignored;
        return Layer().Upload(target, row, row.BoundProgress(), data, ignored);
    }
    int Download(TDeviceInfo& target, DataSetRow& row, TAbstractRootDataList& data) {
        return Layer().Download(target, data, row.BoundProgress());
    }

  private:
    Gen1Wire wire_;

  public:
    LinkWorld world;
    sim::VantDevice device;
    sim::VantPs2Endpoint ps2Endpoint{device};
    sim::VantRs232Endpoint rs232Endpoint{device};
    sim::SimulatedKeyboardPort keyboardPort{world.clock,
                                            wire_ == Gen1Wire::Ps2 ? &ps2Endpoint : nullptr};
    sim::SimulatedHidDevices hid{world.clock};
    sim::SimulatedSerialPorts serialPorts{world.clock};
    sim::SimulatedSerialLine* serialLine = nullptr;
    TCommManager manager{world.ui, world.pump, "search_jpg"};
    TProjectRegistry catalogue;
    TPS2_LinkLayer* ps2 = nullptr;
    TRS232_LinkLayer* rs232 = nullptr;
    CommunicationServices services{world.ui, world.clock, world.options, manager.Busy(), {}};
    std::unique_ptr<TVantCommunicationLayers> layers;
    RecordingTest test{manager.Busy()};
    TDeviceInfoList found;
};

}  // namespace zt::testing
