/*
 * Tests RegisterFrameLayers over four test links given in the order PS/2, USB, RS232, RS485. It
 * checks that six transports and six protocols come out in a fixed order, each bound to the right
 * link. It also runs a USB search and two PS/2 searches against one simulated VANT2 keyboard on a
 * virtual clock. The fixture passes a lambda that reads notebookMode_, so a test can switch the
 * PS/2 mode between searches.
 */
#include "comm/frames/frame_layers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "base/virtual_clock.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"
#include "sim/endpoint_test_link.h"
#include "sim/frame_endpoints.h"
#include "sim/vant2_device.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

using Strings = std::vector<std::string>;

// The four links in the program's order, each over a simulated device's endpoint.
class FrameLayersTest : public ::testing::Test {
  protected:
    // The links are added in the order RegisterFrameLayers expects. The RS485 address lambda
    // captures the link pointer itself. The notebook lambda reads notebookMode_ every time it is
    // called.
    FrameLayersTest() : manager_(ui_, pump_, "search_jpg") {
        ps2_ = &AddLink(std::make_unique<sim::EndpointTestLink>(
            clock_, ps2Endpoint_, sim::EndpointTestLink::Ps2Options()));
        usb_ = &AddLink(std::make_unique<sim::EndpointTestLink>(clock_, usbEndpoint_,
                                                                sim::EndpointTestLink::Options{}));
        rs232_ = &AddLink(std::make_unique<sim::EndpointTestLink>(
            clock_, serialEndpoint_, sim::EndpointTestLink::SerialOptions("RS232")));
        rs485_ = &AddLink(std::make_unique<sim::EndpointTestLink>(
            clock_, bus_, sim::EndpointTestLink::SerialOptions("RS485")));
        sim::EndpointTestLink* rs485 = rs485_;
        RegisterFrameLayers(
            manager_, {*ps2_, *usb_, *rs232_, *rs485_, [rs485] { return rs485->BusAddress(); }},
            clock_, pump_, [this] { return notebookMode_; });
    }

    // The manager's link list owns the link; the returned reference stays usable for the fixture's
    // raw pointers.
    sim::EndpointTestLink& AddLink(std::unique_ptr<sim::EndpointTestLink> link) {
        return manager_.LinkLayers.Add(std::move(link));
    }

    VirtualClock clock_;
    testing::FakeUi ui_;
    NullPump pump_;
    bool notebookMode_ = false;
    // Members start in declaration order, so the keyboard exists before the endpoints that hold
    // it. The manager starts after the UI and pump it is given.
    sim::Vant2Device keyboard_;
    sim::Ps2FrameEndpoint ps2Endpoint_{keyboard_};
    sim::UsbFrameEndpoint usbEndpoint_{keyboard_};
    sim::SerialFrameEndpoint serialEndpoint_{keyboard_};
    sim::Rs485FrameBus bus_;
    TCommManager manager_;
    sim::EndpointTestLink* ps2_;
    sim::EndpointTestLink* usb_;
    sim::EndpointTestLink* rs232_;
    sim::EndpointTestLink* rs485_;
};

TEST_F(FrameLayersTest, RegistersTransportsAndProtocolsInOrderEachBoundToItsLink) {
    const TTransportLayerList& transports = manager_.TransportLayers;
    // USB and RS232 each get two transports, a frame one and a display one; PS/2 and RS485 get one
    // each.
    ASSERT_EQ(transports.Count(), 6u);
    const std::vector<const TAbstractLinkLayer*> transportLinks{ps2_,   usb_,   usb_,
                                                                rs232_, rs232_, rs485_};
    for (std::size_t i = 0; i < transports.Count(); ++i) {
        EXPECT_EQ(transports.GetItem(i).LinkLayer, transportLinks[i]) << i;
        // Only the first transport carries a name; the rest have an empty Name.
        EXPECT_EQ(transports.GetItem(i).Name, i == 0 ? "[TR]ZEPT PS/2" : "") << i;
    }
    EXPECT_NE(dynamic_cast<TZEPT_USBRS232VFD_TransportLayer*>(&transports.GetItem(2)), nullptr);
    EXPECT_NE(dynamic_cast<TZEPT_USBRS232VFD_TransportLayer*>(&transports.GetItem(4)), nullptr);

    const TProtocolLayerList& protocols = manager_.ProtocolLayers;
    const Strings names{"[PR]ZEPT PS/2",     "[PR]ZEPT USB",    "[PR]ZEPT RS232",
                        "[PR]ZEPT RS232VFD", "[PR]ZEPT USBVFD", "[PR]ZEPT RS485"};
    // Protocol i speaks through this transport.
    const std::vector<std::size_t> transportOf{0, 1, 3, 4, 2, 5};
    ASSERT_EQ(protocols.Count(), names.size());
    for (std::size_t i = 0; i < protocols.Count(); ++i) {
        const TAbstractProtocolLayer& protocol = protocols.GetItem(i);
        EXPECT_EQ(protocol.Name, names[i]);
        EXPECT_EQ(protocol.TransportLayer, &transports.GetItem(transportOf[i])) << names[i];
        // A protocol's link is always its transport's link, never set apart from it.
        EXPECT_EQ(protocol.LinkLayer, protocol.TransportLayer->LinkLayer) << names[i];
    }
    // The search recognises the two display protocols by these names.
    EXPECT_TRUE(IsDisplayProtocolOf(protocols.GetItem(3), *rs232_));
    EXPECT_TRUE(IsDisplayProtocolOf(protocols.GetItem(4), *usb_));
}

TEST_F(FrameLayersTest, UsbSearchAsksTheDisplayFirstThenFindsTheKeyboard) {
    usb_->placements.Add(std::make_unique<TUSBDevicePlacement>());
    TDeviceInfoList devices;
    // Only the USB link is searched, over its one placement.
    EXPECT_EQ(manager_.SearchDevices(*usb_, devices), rc::kOk);
    ASSERT_EQ(devices.Count(), 1u);
    EXPECT_EQ(devices.GetItem(0).ProtocolLayer->Name, "[PR]ZEPT USB");
    EXPECT_EQ(devices.GetItem(0).DeviceTypeId, keyboard_.Identity().deviceTypeId);
    // The display probe went unanswered for its one time-out; the keyboard answered both
    // of its questions at once.
    EXPECT_EQ(clock_.NowMs(), 1500 + 2);
    ASSERT_EQ(keyboard_.Requests().size(), 2u);
    ASSERT_FALSE(usb_->Writes().empty());
    // The first write on the wire is the display probe.
    EXPECT_EQ(usb_->Writes().at(0).at(0), 0x05);
}

TEST_F(FrameLayersTest, Ps2TransportFollowsTheNotebookOptionAtEveryExchange) {
    ps2_->placements.Add(std::make_unique<TPS2DevicePlacement>());
    TDeviceInfoList inNotebookMode;
    TDeviceInfoList inNormalMode;
    // Both searches go through the same registered transport; only the flag changes between them.
    notebookMode_ = true;
    EXPECT_EQ(manager_.SearchDevices(*ps2_, inNotebookMode), rc::kOk);
    notebookMode_ = false;
    EXPECT_EQ(manager_.SearchDevices(*ps2_, inNormalMode), rc::kOk);
    EXPECT_EQ(inNotebookMode.Count(), 1u);
    EXPECT_EQ(inNormalMode.Count(), 1u);
    // Two writes per search. The first write of each search follows the flag at that moment, so
    // the flag is not read once at registration.
    ASSERT_EQ(ps2_->Writes().size(), 4u);
    EXPECT_EQ(ps2_->Writes()[0].at(0), 0xE3);
    EXPECT_EQ(ps2_->Writes()[2].at(0), 0xE2);
}

}  // namespace
}  // namespace zt
