/*
 * Tests TCommManager::SearchDevices with fake links and protocols that log every step and advance
 * a virtual clock. The fixture registers four links and eight protocols. Each test sets a link's
 * placements, which protocols answer on which placements, and any failing result. It then checks
 * the found devices, the event log, the clock and the calls to the fake UI and message pump.
 * Together the tests pin down the search order: enumerate, then for each placement open, probe
 * with a drain after each unanswered probe, and close. They also fix the rules for stopping,
 * cancelling, failing and refusing a nested search.
 */
#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "base/virtual_clock.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "fake_layers.h"
#include "support/fake_ui.h"

namespace zt {
namespace {

using testing::FakeLink;
using testing::FakeProtocol;
using Strings = std::vector<std::string>;

// The four links and eight protocols, registered in the program's order.
class SearchTest : public ::testing::Test {
  protected:
    // manager_ is declared after ui_ and pump_, so both exist when it is built from them. log_ and
    // clock_ are declared earlier too, so they are ready for the links and protocols added here.
    SearchTest() : manager_(ui_, pump_, "search_jpg") {
        ps2_ = &AddLink("PS/2", true, false);
        usb_ = &AddLink("USB", false, false);
        rs232_ = &AddLink("RS232", true, true);
        rs485_ = &AddLink("RS485", false, true);
        zeptPs2_ = &AddProtocol("[PR]ZEPT PS/2", *ps2_);
        zeptUsb_ = &AddProtocol("[PR]ZEPT USB", *usb_);
        zeptRs232_ = &AddProtocol("[PR]ZEPT RS232", *rs232_);
        rs232Display_ = &AddProtocol("[PR]ZEPT RS232VFD", *rs232_);
        usbDisplay_ = &AddProtocol("[PR]ZEPT USBVFD", *usb_);
        zeptRs485_ = &AddProtocol("[PR]ZEPT RS485", *rs485_);
        vantPs2_ = &AddProtocol("[PR]VANT PS/2", *ps2_);
        vantRs232_ = &AddProtocol("[PR]VANT RS232", *rs232_);
    }

    // The lists take the unique_ptrs and return references. The raw pointers kept in the fixture
    // are used only while manager_ lives.
    FakeLink& AddLink(const std::string& name, bool stopOnFirst, bool showProgress) {
        return manager_.LinkLayers.Add(
            std::make_unique<FakeLink>(name, stopOnFirst, showProgress, log_, clock_));
    }
    FakeProtocol& AddProtocol(const std::string& name, FakeLink& link) {
        return manager_.ProtocolLayers.Add(
            std::make_unique<FakeProtocol>(name, link, log_, clock_));
    }
    // "<protocol name> <placement name>" of every device found, in list order.
    Strings Found() const {
        Strings found;
        for (std::size_t i = 0; i < devices_.Count(); ++i) {
            const TDeviceInfo& device = devices_.GetItem(i);
            // Each device points at its protocol and placement, and their names joined with a
            // space give entries such as "[PR]VANT RS232 COM2".
            found.push_back(device.ProtocolLayer->Name + " " + device.Placement->Name);
        }
        return found;
    }

    testing::EventLog log_;
    VirtualClock clock_;
    testing::FakeUi ui_;
    testing::HookPump pump_;
    TCommManager manager_;
    TDeviceInfoList devices_;
    FakeLink* ps2_;
    FakeLink* usb_;
    FakeLink* rs232_;
    FakeLink* rs485_;
    FakeProtocol* zeptPs2_;
    FakeProtocol* zeptUsb_;
    FakeProtocol* zeptRs232_;
    FakeProtocol* rs232Display_;
    FakeProtocol* usbDisplay_;
    FakeProtocol* zeptRs485_;
    FakeProtocol* vantPs2_;
    FakeProtocol* vantRs232_;
};

TEST_F(SearchTest, Ps2AsksTheFrameProtocolFirstAndDrainsAfterItsTimeout) {
    ps2_->placements = {"port"};
    vantPs2_->answering = {"port"};
    EXPECT_EQ(manager_.SearchDevices(*ps2_, devices_), rc::kOk);
    // ZEPT PS/2 gets no answer, so the link is drained before VANT PS/2 is asked. VANT answers,
    // and the placement is closed with no further drain.
    EXPECT_EQ(log_, (Strings{"enumerate PS/2", "open port", "detect [PR]ZEPT PS/2 port", "drain",
                             "detect [PR]VANT PS/2 port", "close"}));
    EXPECT_EQ(Found(), (Strings{"[PR]VANT PS/2 port"}));
    // Only the unanswered probe and its drain cost time, one timeout plus one drain; the answering
    // probe adds nothing.
    EXPECT_EQ(clock_.NowMs(), FakeProtocol::kTimeoutMs + FakeLink::kDrainMs);
    // One placement: no search window.
    EXPECT_TRUE(ui_.calls.empty());
}

TEST_F(SearchTest, Rs232WalksPlacementsInOrderWithProgressAndStopsAtTheFirstDevice) {
    rs232_->placements = {"COM1", "COM2", "COM3"};
    vantRs232_->answering = {"COM2", "COM3"};
    EXPECT_EQ(manager_.SearchDevices(*rs232_, devices_), rc::kOk);
    // ZEPT RS232 was registered before the display protocol, yet the display protocol is probed
    // first on each placement. The others follow in registration order.
    EXPECT_EQ(log_, (Strings{"enumerate RS232", "open COM1", "detect [PR]ZEPT RS232VFD COM1",
                             "drain", "detect [PR]ZEPT RS232 COM1", "drain",
                             "detect [PR]VANT RS232 COM1", "drain", "close", "open COM2",
                             "detect [PR]ZEPT RS232VFD COM2", "drain", "detect [PR]ZEPT RS232 COM2",
                             "drain", "detect [PR]VANT RS232 COM2", "close"}));
    EXPECT_EQ(Found(), (Strings{"[PR]VANT RS232 COM2"}));
    // Progress is reported for each placement opened. The search stops at COM2, so there is no
    // 3/3.
    EXPECT_EQ(ui_.calls,
              (Strings{"ShowSearchProgress", "SetSearchPicture search_jpg", "SetSearchProgress 1/3",
                       "SetSearchComment COM1", "SetSearchProgress 2/3", "SetSearchComment COM2",
                       "HideSearchProgress"}));
    // The pump ran twice, matching the two placements that were checked.
    EXPECT_EQ(pump_.calls, 2);
}

TEST_F(SearchTest, DisplayFoundOnRs232KeepsTheKeyboardProtocolsFromThatPlacement) {
    rs232_->placements = {"COM1"};
    rs232Display_->answering = {"COM1"};
    zeptRs232_->answering = {"COM1"};
    EXPECT_EQ(manager_.SearchDevices(*rs232_, devices_), rc::kOk);
    // A display found on COM1 ends the probing there, so ZEPT RS232, which would also answer, is
    // never asked.
    EXPECT_EQ(log_,
              (Strings{"enumerate RS232", "open COM1", "detect [PR]ZEPT RS232VFD COM1", "close"}));
    EXPECT_EQ(Found(), (Strings{"[PR]ZEPT RS232VFD COM1"}));
}

TEST_F(SearchTest, UsbListsTheFirstKeyboardAndEveryDisplay) {
    usb_->placements = {"hid1", "hid2", "hid3"};
    zeptUsb_->answering = {"hid1", "hid2"};
    usbDisplay_->answering = {"hid3"};
    EXPECT_EQ(manager_.SearchDevices(*usb_, devices_), rc::kOk);
    // USB does not stop at the first device. hid2 would answer as a keyboard but is not listed,
    // since after hid1 only the display protocol is probed.
    EXPECT_EQ(Found(), (Strings{"[PR]ZEPT USB hid1", "[PR]ZEPT USBVFD hid3"}));
    // After the first device only the display protocol is asked.
    EXPECT_EQ(log_, (Strings{"enumerate USB", "open hid1", "detect [PR]ZEPT USBVFD hid1", "drain",
                             "detect [PR]ZEPT USB hid1", "close", "open hid2",
                             "detect [PR]ZEPT USBVFD hid2", "drain", "close", "open hid3",
                             "detect [PR]ZEPT USBVFD hid3", "close"}));
    // USB was added with progress off, so no search window appears even with three placements.
    EXPECT_TRUE(ui_.calls.empty());
}

TEST_F(SearchTest, CancelOnTheSecondPlacementClosesTheLinkAndKeepsEarlierDevices) {
    rs485_->placements = {"addr1", "addr2", "addr3"};
    zeptRs485_->answering = {"addr1", "addr2", "addr3"};
    // Cancel is requested after the first placement's check, so addr2 is opened and closed without
    // a probe.
    ui_.cancelSearchAfterChecks = 1;
    EXPECT_EQ(manager_.SearchDevices(*rs485_, devices_), rc::kCancelled);
    EXPECT_EQ(Found(), (Strings{"[PR]ZEPT RS485 addr1"}));
    EXPECT_EQ(log_, (Strings{"enumerate RS485", "open addr1", "detect [PR]ZEPT RS485 addr1",
                             "close", "open addr2", "close"}));
    ASSERT_FALSE(ui_.calls.empty());
    EXPECT_EQ(ui_.calls.back(), "HideSearchProgress");
}

TEST_F(SearchTest, FailedOpenEndsTheSearchWithItsCodeAndKeepsEarlierDevices) {
    usb_->placements = {"hid1", "hid2", "hid3"};
    usbDisplay_->answering = {"hid1", "hid3"};
    usb_->openResults["hid2"] = rc::kInterfaceInUse;
    // The failed open on hid2 ends the search with that open's own code. hid3 is never opened, and
    // hid2 is not closed.
    EXPECT_EQ(manager_.SearchDevices(*usb_, devices_), rc::kInterfaceInUse);
    EXPECT_EQ(Found(), (Strings{"[PR]ZEPT USBVFD hid1"}));
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.back(), "open hid2");
}

TEST_F(SearchTest, EnumerationDecidesBeforeAnyPlacementIsOpened) {
    rs232_->enumerateResult = rc::kCancelled;
    rs232_->placements = {"COM1", "COM2"};
    // An enumeration result other than kOk is returned at once, before any placement is opened or
    // any window is shown.
    EXPECT_EQ(manager_.SearchDevices(*rs232_, devices_), rc::kCancelled);
    rs485_->placements = {};
    // With no placements the search succeeds at once and finds nothing.
    EXPECT_EQ(manager_.SearchDevices(*rs485_, devices_), rc::kOk);
    EXPECT_EQ(log_, (Strings{"enumerate RS232", "enumerate RS485"}));
    EXPECT_TRUE(ui_.calls.empty());
    EXPECT_EQ(devices_.Count(), 0u);
}

TEST_F(SearchTest, ASecondDeviceOperationIsRefusedWhileASearchRuns) {
    rs485_->placements = {"addr1", "addr2"};
    int nestedResult = -1;
    // The pump hook runs inside the outer search, so the nested search starts while the device is
    // held.
    pump_.hook = [&] {
        TDeviceInfoList nested;
        nestedResult = manager_.SearchDevices(*ps2_, nested);
    };
    EXPECT_EQ(manager_.SearchDevices(*rs485_, devices_), rc::kOk);
    EXPECT_EQ(nestedResult, rc::kInterfaceInUse);
    // The outer search frees the device when it ends, even though a nested call was refused
    // meanwhile.
    EXPECT_FALSE(manager_.Busy().IsBusy());
    // The nested search never reached its link.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "enumerate PS/2"), 0);
}

TEST(DisplayProtocolTest, OnlyTheDisplayProtocolOfTheSameLinkCountsAsDisplay) {
    testing::EventLog log;
    VirtualClock clock;
    FakeLink rs232("RS232", true, true, log, clock);
    FakeLink usb("USB", false, false, log, clock);
    // A protocol counts as a display only when it has a display name and belongs to the same link
    // it is tested against.
    EXPECT_TRUE(IsDisplayProtocolOf(FakeProtocol("[PR]ZEPT RS232VFD", rs232, log, clock), rs232));
    EXPECT_TRUE(IsDisplayProtocolOf(FakeProtocol("[PR]ZEPT USBVFD", usb, log, clock), usb));
    EXPECT_FALSE(IsDisplayProtocolOf(FakeProtocol("[PR]ZEPT USBVFD", usb, log, clock), rs232));
    EXPECT_FALSE(IsDisplayProtocolOf(FakeProtocol("[PR]ZEPT USB", usb, log, clock), usb));
}

}  // namespace
}  // namespace zt
