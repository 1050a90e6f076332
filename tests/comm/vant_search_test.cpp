// The device search with both generations' protocols registered as at start-up, on a machine
// where first-generation devices sit beside second-generation ones: the second generation is
// asked first on every placement, the first generation after it, and the catalogue row's
// memory size replaces what a device of either generation reports.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/frames/frame_layers.h"
#include "comm/frames/pl_zept.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/vant_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/links/ll_usb.h"
#include "comm/proj_registry.h"
#include "drivers/kbd_interface.h"
#include "link_fixture.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"
#include "sim/vant2_device.h"
#include "sim/vant_device.h"
#include "sim/vant_endpoints.h"
#include "support/data_set_row.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

sim::VantIdentity FirstGeneration(std::uint16_t deviceCode) {
    sim::VantIdentity identity;
    identity.deviceCode = deviceCode;
    identity.typeLow = 0x2E;
    return identity;
}

sim::FrameIdentity SecondGeneration(std::uint16_t deviceCode) {
    sim::FrameIdentity identity;
    identity.deviceCode = deviceCode;
    return identity;
}

constexpr std::size_t kNowhere = SIZE_MAX;

// Where a byte string first occurs in another, from a position on; kNowhere when it does not.
std::size_t Find(const Bytes& haystack, const Bytes& needle, std::size_t from = 0) {
    const auto found = std::search(haystack.begin() + static_cast<std::ptrdiff_t>(from),
                                   haystack.end(), needle.begin(), needle.end());
    return found == haystack.end() ? kNowhere : static_cast<std::size_t>(found - haystack.begin());
}

class VantSearchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { TRS232_LinkLayer::RegisterTexts(); }

    VantSearchTest() {
        vantLine_ = &serialPorts_.AddPort("ttyS1", &vantSerialEndpoint_);
        vant2Line_ = &serialPorts_.AddPort("ttyS2", &vant2SerialEndpoint_);
        hid_.AddDevice(0x0121, world_.options.UsbManufacturer, &vant2UsbEndpoint_);
        sim::SimulatedLinkBackends backends(keyboardPort_, hid_, serialPorts_);
        const LinkLayers links = AddLinkLayers(manager_.LinkLayers, world_.Services(), backends);
        ps2_ = &links.Ps2;
        usb_ = &links.Usb;
        rs232_ = &links.Rs232;
        const auto notebook = [this] { return world_.options.NoteBookMode; };
        TVANT_PS2_TransportLayer& vantPs2 =
            AddVantPs2Transport(manager_, links.Ps2, world_.clock, world_.pump);
        RegisterFrameLayers(manager_, FrameLinksOf(links), world_.clock, world_.pump, notebook);
        RegisterVantLayers(manager_, vantPs2, links.Rs232, world_.clock, world_.pump, notebook);
        manager_.UseCatalogue(catalogue_);
        world_.clock.AddListener([this](std::int64_t) { rs232_->CloseIfDue(); });
    }

    static Strings Found(const TDeviceInfoList& devices) {
        Strings found;
        for (std::size_t i = 0; i < devices.Count(); ++i) {
            const TDeviceInfo& device = devices.GetItem(i);
            found.push_back(device.ProtocolLayer->Name + " " + std::to_string(device.DeviceCode));
        }
        return found;
    }

    // A catalogue row for a model of a protocol, with a memory-size override.
    void AddRow(const char* protocol, std::int32_t model, std::int32_t memorySizeOverride) {
        auto row = std::make_unique<testing::DataSetRow>(world_.ui, world_.pump);
        row->ProtocolLayer = manager_.ProtocolLayers.FindByName(protocol);
        row->Model = model;
        row->MemorySizeOverride = memorySizeOverride;
        catalogue_.Add(std::move(row));
    }

    testing::LinkWorld world_;
    sim::VantDevice vantKeyboard_{FirstGeneration(1201)};
    sim::VantDevice vantSerialKeyboard_{FirstGeneration(1202)};
    sim::Vant2Device vant2SerialKeyboard_{SecondGeneration(0x0103)};
    sim::Vant2Device vant2UsbKeyboard_{SecondGeneration(0x0104)};
    sim::VantPs2Endpoint vantPs2Endpoint_{vantKeyboard_};
    sim::VantRs232Endpoint vantSerialEndpoint_{vantSerialKeyboard_};
    sim::SerialFrameEndpoint vant2SerialEndpoint_{vant2SerialKeyboard_};
    sim::UsbFrameEndpoint vant2UsbEndpoint_{vant2UsbKeyboard_};
    sim::SimulatedKeyboardPort keyboardPort_{world_.clock, &vantPs2Endpoint_};
    sim::SimulatedHidDevices hid_{world_.clock};
    sim::SimulatedSerialPorts serialPorts_{world_.clock};
    sim::SimulatedSerialLine* vantLine_ = nullptr;
    sim::SimulatedSerialLine* vant2Line_ = nullptr;
    TCommManager manager_{world_.ui, world_.pump, "search_jpg"};
    TProjectRegistry catalogue_;
    TPS2_LinkLayer* ps2_ = nullptr;
    TUSB_LinkLayer* usb_ = nullptr;
    TRS232_LinkLayer* rs232_ = nullptr;
};

TEST_F(VantSearchTest, LayersAreRegisteredInTheOrderTheSearchAsksThem) {
    Strings transports;
    for (std::size_t i = 0; i < manager_.TransportLayers.Count(); ++i) {
        transports.push_back(manager_.TransportLayers.GetItem(i).Name);
    }
    EXPECT_EQ(transports,
              (Strings{"[TR]VANT PS/2", "[TR]ZEPT PS/2", "", "", "", "", "", "[TR]VANT RS232"}));
    Strings protocols;
    for (std::size_t i = 0; i < manager_.ProtocolLayers.Count(); ++i) {
        protocols.push_back(manager_.ProtocolLayers.GetItem(i).Name);
    }
    EXPECT_EQ(protocols,
              (Strings{"[PR]ZEPT PS/2", "[PR]ZEPT USB", "[PR]ZEPT RS232", "[PR]ZEPT RS232VFD",
                       "[PR]ZEPT USBVFD", "[PR]ZEPT RS485", "[PR]VANT PS/2", "[PR]VANT RS232"}));
    EXPECT_EQ(manager_.ProtocolLayers.FindByName("[PR]VANT PS/2")->LinkLayer, ps2_);
    EXPECT_EQ(manager_.ProtocolLayers.FindByName("[PR]VANT RS232")->LinkLayer, rs232_);
}

TEST_F(VantSearchTest, Ps2AsksTheFrameProtocolFirstThenFindsTheFirstGenerationKeyboard) {
    for (const bool notebook : {false, true}) {
        SCOPED_TRACE(notebook ? "notebook" : "normal");
        world_.options.NoteBookMode = notebook;
        keyboardPort_.written.clear();
        TDeviceInfoList devices;
        ASSERT_EQ(manager_.SearchDevices(*ps2_, devices), rc::kOk);
        EXPECT_EQ(Found(devices), (Strings{"[PR]VANT PS/2 1201"}));
        // The frame probe went out first and was left unanswered; the keyboard took no harm
        // from it and answered the first-generation probe and identify request.
        const Bytes frameProbe = notebook ? Bytes{0xE3, 0x03, 0x00, 0x01, 0x00, 0x0A, 0x08}
                                          : Bytes{0xE2, 0x03, 0x01, 0x8A};
        const Bytes vantProbe{0xE6, 0x00, 0x00, 0x00, 0x00, 0xE3, 0xA4, 0xAA};
        EXPECT_EQ(Find(keyboardPort_.written, frameProbe), 0u);
        EXPECT_EQ(Find(keyboardPort_.written, vantProbe), frameProbe.size());
        EXPECT_EQ(keyboardPort_.written.size(), frameProbe.size() + vantProbe.size());
        // The keyboard's bytes never reached the system, and the port went back to it.
        EXPECT_EQ(keyboardPort_.Mode(), kbd::KBD_MODE_PASS);
        EXPECT_TRUE(keyboardPort_.reachedSystem.empty());
    }
}

TEST_F(VantSearchTest, Rs232FindsEachGenerationByItsOwnProtocolInTheSearchOrder) {
    // The first-generation keyboard, found by autodetection at its rate after the display
    // and frame protocols were asked at each rate.
    vantLine_->deviceBaudRate = 9600;
    world_.ui.commPortAnswers.push_back(SerialPortChoice{0, 0, 0, false});
    TDeviceInfoList first;
    ASSERT_EQ(manager_.SearchDevices(*rs232_, first), rc::kOk);
    EXPECT_EQ(Found(first), (Strings{"[PR]VANT RS232 1202"}));
    EXPECT_EQ(dynamic_cast<const TRS232DevicePlacement&>(*first.GetItem(0).Placement).BaudRate,
              9600);
    // At 9600 the three probes in the order of registration: display, frame, first
    // generation (the faster rates carried the same, unheard).
    const Bytes& wire = vantLine_->written;
    const Bytes probes{0x05, 0x03, 0x01, 0x8A, 0xE2, 0x03, 0x01, 0x8A, 0xA4, 0x06};
    EXPECT_EQ(wire.size(), 5 * probes.size());
    EXPECT_EQ(Find(wire, probes, 4 * probes.size()), 4 * probes.size());

    // The second-generation keyboard on the other port answers the frame protocol, and the
    // first-generation protocol is never asked there.
    world_.ui.commPortAnswers.push_back(SerialPortChoice{1, 115200, 0, false});
    TDeviceInfoList second;
    ASSERT_EQ(manager_.SearchDevices(*rs232_, second), rc::kOk);
    EXPECT_EQ(Found(second), (Strings{"[PR]ZEPT RS232 259"}));
    EXPECT_EQ(Find(vant2Line_->written, {0xA4, 0x06}), kNowhere);

    TDeviceInfoList usb;
    ASSERT_EQ(manager_.SearchDevices(*usb_, usb), rc::kOk);
    EXPECT_EQ(Found(usb), (Strings{"[PR]ZEPT USB 260"}));
}

TEST_F(VantSearchTest, TheCatalogueRowsMemorySizeReplacesWhatEitherGenerationReports) {
    const auto memoryFound = [this](TAbstractLinkLayer& link, int portIndex) {
        if (&link == rs232_) {
            world_.ui.commPortAnswers.push_back(SerialPortChoice{portIndex, 9600, 0, false});
        }
        TDeviceInfoList devices;
        EXPECT_EQ(manager_.SearchDevices(link, devices), rc::kOk);
        return devices.Count() == 1 ? devices.GetItem(0).MemorySize : -1;
    };
    EXPECT_EQ(memoryFound(*ps2_, 0), 0x2000);
    EXPECT_EQ(memoryFound(*rs232_, 1), 0x10000);
    AddRow("[PR]VANT PS/2", 0x02E, 496);
    AddRow("[PR]ZEPT RS232", 0x670, 0x8000);
    // A row of another model, or one without an override, changes nothing.
    AddRow("[PR]ZEPT USB", 0x671, 488);
    EXPECT_EQ(memoryFound(*ps2_, 0), 496);
    EXPECT_EQ(memoryFound(*rs232_, 1), 0x8000);
    TDeviceInfoList usb;
    ASSERT_EQ(manager_.SearchDevices(*usb_, usb), rc::kOk);
    ASSERT_EQ(usb.Count(), 1u);
    EXPECT_EQ(usb.GetItem(0).MemorySize, 0x10000);
    // The first generation's RS232 identification keeps what the device reports.
    AddRow("[PR]VANT RS232", 0x02E, 496);
    EXPECT_EQ(memoryFound(*rs232_, 0), 0x2000);
}

}  // namespace
}  // namespace zt
