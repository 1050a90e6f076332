/*
 * Tests the RS-232 link layer on simulated serial ports, partly through a comm manager search in
 * which EchoProbe detects a device. The tests cover autodetection stepping down through the baud
 * rates on a single open of the port, and one power-up wait for devices fed from RTS/DTR. They
 * also cover the delayed close that keeps a port open for a while after Close, busy ports, the
 * placement dialog, and read limits and failures. The fixture's device echoes every host write 2
 * ms later, so a probe sent at the device's own rate and parity gets its byte back.
 */
#include "comm/links/ll_rs232.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/placement.h"
#include "fake_layers.h"
#include "serial_link_fixture.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// Finds a device that echoes a probe byte within 50 ms.
class EchoProbe final : public testing::DetectOnlyProtocol {
  public:
    EchoProbe(TAbstractLinkLayer& link, Clock& clock)
        : DetectOnlyProtocol("[PR]echo", link), clock_(clock) {}

    // The Name of each placement Detect is called with, in call order.
    Strings asked;

    int Detect(TDeviceInfoList& devices, const TAbstractDevicePlacement& placement) override {
        asked.push_back(placement.Name);
        const Bytes probe{0x5A};
        // Purging first keeps a byte left over from an earlier rate from being taken as the echo.
        // A failed purge or write ends detection with kTransferFailed.
        if (LinkLayer->Purge() != rc::kOk || LinkLayer->Write(probe) != rc::kOk) {
            return rc::kTransferFailed;
        }
        // Polls every 1 ms of virtual time for 50 ms. Only a first byte equal to the probe counts;
        // anything else waits out the window, which ends with kNoAnswer.
        for (const std::int64_t end = clock_.NowMs() + 50; clock_.NowMs() < end;) {
            std::array<std::uint8_t, 16> buffer{};
            std::size_t got = 0;
            if (LinkLayer->Read(buffer, got) != rc::kOk) {
                return rc::kTransferFailed;
            }
            if (got > 0 && buffer[0] == probe[0]) {
                auto device = std::make_unique<TDeviceInfo>();
                device->ProtocolLayer = this;
                // The placement is a caller-owned const reference, so the device info keeps its
                // own clone.
                device->Placement = placement.Clone();
                devices.Add(std::move(device));
                return rc::kOk;
            }
            clock_.SleepMs(1);
        }
        return rc::kNoAnswer;
    }

  private:
    Clock& clock_;
};

class Rs232LinkTest : public testing::SerialLinkTest<TRS232_LinkLayer> {
  protected:
    // Registers the link's texts once, before any test in the suite runs.
    static void SetUpTestSuite() { TRS232_LinkLayer::RegisterTexts(); }

    Rs232LinkTest() {
        // Every host write is echoed back unchanged 2 ms later.
        device_.onHostWrote = [this](std::span<const std::uint8_t> bytes, std::int64_t now) {
            device_.SendAt(now + 2, Bytes(bytes.begin(), bytes.end()));
        };
    }
    // DevicePath is "/dev/" plus the port name. When powered is true, Open performs the power-up
    // wait.
    static std::unique_ptr<TRS232DevicePlacement> Placement(const std::string& portName,
                                                            std::int32_t rate,
                                                            bool powered = false) {
        auto placement = std::make_unique<TRS232DevicePlacement>();
        placement->DevicePath = "/dev/" + portName;
        placement->PortName = portName;
        placement->BaudRate = rate;
        placement->PoweredByRtsDtr = powered;
        return placement;
    }
    // Counts the UI calls recorded with exactly this text.
    long Count(const std::string& call) const {
        return std::count(world_.ui.calls.begin(), world_.ui.calls.end(), call);
    }
};

TEST_F(Rs232LinkTest, AutodetectionTriesTheFasterRatesFirstOnOneOpenOfThePort) {
    ports_.AddPort("ttyS0", nullptr);
    sim::SimulatedSerialLine& line = ports_.AddPort("ttyUSB0", &device_);
    line.deviceBaudRate = 9600;
    line.deviceParity = SerialParity::Even;
    TCommManager manager(world_.ui, world_.pump, "search_jpg");
    auto& link = manager.LinkLayers.Add(MakeLink());
    auto& probe = manager.ProtocolLayers.Add(std::make_unique<EchoProbe>(link, world_.clock));
    // The dialog answer picks port 1 (ttyUSB0), rate 0 for autodetection, the parity that comes
    // out as Even, and no line power.
    world_.ui.commPortAnswers.push_back(SerialPortChoice{1, 0, 2, false});

    TDeviceInfoList devices;
    ASSERT_EQ(manager.SearchDevices(link, devices), rc::kOk);
    // Rates are tried from 115200 downward and stop at the first echo, which comes at the device's
    // 9600.
    EXPECT_EQ(probe.asked,
              (Strings{"ttyUSB0 115200 BAUD", "ttyUSB0 57600 BAUD", "ttyUSB0 38400 BAUD",
                       "ttyUSB0 19200 BAUD", "ttyUSB0 9600 BAUD"}));
    ASSERT_EQ(devices.Count(), 1u);
    // Changing rates never reopens the port.
    EXPECT_EQ(line.opens, 1);
    EXPECT_EQ(line.parity, SerialParity::Even);
    EXPECT_TRUE(line.dtr);
    EXPECT_EQ(line.rts, RtsControl::High);
    EXPECT_EQ(world_.ui.commPortDialogs[0].ports.size(), 2u);
    EXPECT_TRUE(world_.ui.commPortDialogs[0].autodetection);
    // The choice is remembered for the next time.
    EXPECT_EQ(link.LastPortName, "ttyUSB0");
    // The remembered rate is 0, meaning autodetection, not the 9600 that answered.
    EXPECT_EQ(link.LastBaudRate, 0);
    EXPECT_EQ(link.LastParity, SerialParity::Even);
    EXPECT_EQ(link.LastPortIndex, 1);
}

TEST_F(Rs232LinkTest, APoweredDeviceGetsOnePowerUpWaitForTheWholeAutodetection) {
    sim::SimulatedSerialLine& line = ports_.AddPort("ttyUSB0", &device_);
    line.deviceBaudRate = 19200;
    line.powerUpMs = 1000;  // answers only once the lines have fed it this long
    TCommManager manager(world_.ui, world_.pump, "search_jpg");
    auto& link = manager.LinkLayers.Add(MakeLink());
    manager.ProtocolLayers.Add(std::make_unique<EchoProbe>(link, world_.clock));
    // Port 0, autodetection, powered from the lines. Four rates are probed, but the power-up wait
    // must happen only once.
    world_.ui.commPortAnswers.push_back(SerialPortChoice{0, 0, 0, true});

    TDeviceInfoList devices;
    ASSERT_EQ(manager.SearchDevices(link, devices), rc::kOk);
    ASSERT_EQ(devices.Count(), 1u);
    EXPECT_EQ(Count("SetSearchCaption Setting UP"), 1);
    // The search's own window stays up through the wait.
    EXPECT_EQ(Count("ShowSearchProgress"), 1);
    EXPECT_EQ(Count("HideSearchProgress"), 1);
    EXPECT_EQ(Count("SetSearchComment Seting up device power... 1500"), 1);
    // The wait, three rates that the device does not speak, and the echo.
    EXPECT_EQ(world_.clock.NowMs(), TRS232_LinkLayer::kPowerUpMs + 3 * 50 + 2);
}

TEST_F(Rs232LinkTest, CancelDuringThePowerUpWaitAnswersCancelled) {
    ports_.AddPort("ttyUSB0", &device_);
    auto link = MakeLink();
    // The UI reports cancel on its second check during the wait. Open then answers kCancelled and
    // hides the search window before kPowerUpMs has passed.
    world_.ui.cancelSearchAfterChecks = 2;
    EXPECT_EQ(link->Open(*Placement("ttyUSB0", 9600, true)), rc::kCancelled);
    EXPECT_FALSE(world_.ui.searchVisible);
    EXPECT_LT(world_.clock.NowMs(), TRS232_LinkLayer::kPowerUpMs);
}

TEST_F(Rs232LinkTest, APortReopenedWithin200MsIsKeptAndLaterReopened) {
    sim::SimulatedSerialLine& line = ports_.AddPort("ttyUSB0", &device_);
    auto link = MakeLink();
    // The clock listener stands in for the timer: every advance gives the link a chance to perform
    // a due close.
    world_.clock.AddListener([&link](std::int64_t) { link->CloseIfDue(); });

    ASSERT_EQ(link->Open(*Placement("ttyUSB0", 9600)), rc::kOk);
    ASSERT_EQ(link->Close(), rc::kOk);
    // 199 ms is inside the hold after Close. The reopen at 4800 reuses the open line and only
    // changes its rate.
    world_.clock.Advance(199);
    EXPECT_TRUE(line.open);
    ASSERT_EQ(link->Open(*Placement("ttyUSB0", 4800)), rc::kOk);
    EXPECT_EQ(line.opens, 1);
    EXPECT_EQ(line.baudRate, 4800);

    ASSERT_EQ(link->Close(), rc::kOk);
    // At 200 ms after Close the close is due, and the listener's CloseIfDue performs it.
    world_.clock.Advance(200);
    EXPECT_FALSE(line.open);  // closed by the timer, without another call to the link
    ASSERT_EQ(link->Open(*Placement("ttyUSB0", 9600)), rc::kOk);
    EXPECT_EQ(line.opens, 2);
}

TEST_F(Rs232LinkTest, ADueCloseHappensBeforeTheNextOpenEvenWithoutATimer) {
    sim::SimulatedSerialLine& line = ports_.AddPort("ttyUSB0", &device_);
    auto link = MakeLink();
    ASSERT_EQ(link->Open(*Placement("ttyUSB0", 9600, true)), rc::kOk);
    ASSERT_EQ(link->Close(), rc::kOk);
    // No listener runs here, so the line is still open at 250 ms. Open must first perform the due
    // close, then open afresh.
    world_.clock.Advance(250);
    // A fresh open: the device powered from the lines gets its wait again.
    ASSERT_EQ(link->Open(*Placement("ttyUSB0", 9600, true)), rc::kOk);
    EXPECT_EQ(line.opens, 2);
    // Two fresh opens mean two power-up waits.
    EXPECT_EQ(Count("SetSearchCaption Setting UP"), 2);
}

TEST_F(Rs232LinkTest, APortHeldByAnotherProgramIsListedButCannotBeOpened) {
    // A port held by another program is still offered in the dialog.
    ports_.AddPort("ttyS0", nullptr).inUse = true;
    auto link = MakeLink();
    // Port 0 at the fixed rate 9600 gives a single placement named by port and rate.
    world_.ui.commPortAnswers.push_back(SerialPortChoice{0, 9600, 0, false});
    TDevicePlacementList placements;
    ASSERT_EQ(link->EnumeratePlacements(placements), rc::kOk);
    ASSERT_EQ(world_.ui.commPortDialogs[0].ports.size(), 1u);
    EXPECT_EQ(world_.ui.commPortDialogs[0].ports[0].name, "ttyS0");
    ASSERT_EQ(placements.Count(), 1u);
    EXPECT_EQ(placements.GetItem(0).Name, "ttyS0 9600 BAUD");
    EXPECT_EQ(link->Open(placements.GetItem(0)), rc::kInterfaceInUse);
    EXPECT_EQ(link->Open(TRS485DevicePlacement()), rc::kWrongPlacement);

    // Ports that cannot be listed cannot be offered: no dialog.
    ports_.listingFails = true;
    // A failed port listing answers kInterfaceInUse, and the dialog count stays at 1.
    EXPECT_EQ(link->EnumeratePlacements(placements), rc::kInterfaceInUse);
    EXPECT_EQ(world_.ui.commPortDialogs.size(), 1u);
}

TEST_F(Rs232LinkTest, SelectPlacementOffersNoAutodetectionAndCopiesTheChoice) {
    ports_.AddPort("ttyS0", nullptr);
    ports_.AddPort("ttyUSB0", &device_);
    auto link = MakeLink();
    TDevicePlacementList placements;
    // Rate 0 in the answer yields one placement per entry of kBaudRates.
    world_.ui.commPortAnswers.push_back(SerialPortChoice{1, 0, 0, false});
    ASSERT_EQ(link->EnumeratePlacements(placements), rc::kOk);
    EXPECT_EQ(placements.Count(), TRS232_LinkLayer::kBaudRates.size());

    // The choice is port 1, 57600 baud, parity choice 3 (which comes out as Mark) and line power;
    // it is copied into chosen field by field.
    world_.ui.commPortAnswers.push_back(SerialPortChoice{1, 57600, 3, true});
    TRS232DevicePlacement chosen;
    ASSERT_EQ(link->SelectPlacement(chosen), rc::kOk);
    EXPECT_FALSE(world_.ui.commPortDialogs[1].autodetection);
    EXPECT_EQ(world_.ui.commPortDialogs[1].shown.portIndex, 1);  // the last choice
    EXPECT_EQ(chosen.DevicePath, "/dev/ttyUSB0");
    EXPECT_EQ(chosen.BaudRate, 57600);
    EXPECT_EQ(chosen.Parity, SerialParity::Mark);
    EXPECT_TRUE(chosen.PoweredByRtsDtr);

    world_.ui.commPortAnswers.push_back(std::nullopt);
    EXPECT_EQ(link->SelectPlacement(chosen), rc::kCancelled);
    // A cancelled dialog leaves the earlier choice untouched.
    EXPECT_EQ(chosen.BaudRate, 57600);
}

TEST_F(Rs232LinkTest, AReadDeliversAtMost128BytesAndAFailedPortAnswersTransferFailed) {
    sim::SimulatedSerialLine& line = ports_.AddPort("ttyUSB0", &device_);
    auto link = MakeLink();
    ASSERT_EQ(link->Open(*Placement("ttyUSB0", 115200)), rc::kOk);
    // 300 bytes are waiting, yet one Read delivers 128 even into a 256-byte buffer.
    device_.SendAt(0, Bytes(300, 0x42));
    std::array<std::uint8_t, 256> buffer{};
    std::size_t got = 0;
    ASSERT_EQ(link->Read(buffer, got), rc::kOk);
    EXPECT_EQ(got, 128u);

    // Pulling the line now makes Read, Write and Purge all answer kTransferFailed.
    line.pulledAt = world_.clock.NowMs();
    EXPECT_EQ(link->Read(buffer, got), rc::kTransferFailed);
    EXPECT_EQ(link->Write(Bytes{1}), rc::kTransferFailed);
    EXPECT_EQ(link->Purge(), rc::kTransferFailed);
}

}  // namespace
}  // namespace zt
