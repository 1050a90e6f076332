/*
 * Tests the RS-485 link layer on simulated serial ports. A scan writes kScanFrame and collects the
 * single address bytes that devices answer within the listening window. It then lists them as
 * placements on the port chosen in the dialog. Other cases cover a silent bus, a cancelled dialog,
 * ports without modem lines or already in use, and reopening with a new address. Each test adds
 * ports to ports_, scripts device_, builds the link with MakeLink and drives it through
 * EnumeratePlacements or Open.
 */
#include "comm/links/ll_RS485.h"

#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "comm/placement.h"
#include "serial_link_fixture.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What every device on the bus answers with its address; the bus runs at 38400 baud and the
// scan listens for 200 ms.
const Bytes kScanFrame{0xFF, 0xA4, 0x00, 0xFF, 0x81};

class Rs485LinkTest : public testing::SerialLinkTest<TRS485_LinkLayer> {
  protected:
    // Answers the scan frame with the given bytes at the given delays.
    void AnswerScan(std::vector<std::pair<int, std::uint8_t>> answers) {
        // The device reacts only to a host write equal to kScanFrame and ignores any other write,
        // so the answers are scheduled once per scan, each at the write time plus its delay in
        // virtual milliseconds.
        device_.onHostWrote = [this, answers](std::span<const std::uint8_t> bytes,
                                              std::int64_t now) {
            if (Bytes(bytes.begin(), bytes.end()) != kScanFrame) {
                return;
            }
            for (const auto& [delay, byte] : answers) {
                device_.SendAt(now + delay, {byte});
            }
        };
    }
    // Collects the Address of every placement in list order and checks that each one sits on the
    // chosen port; the reference dynamic_cast throws if a placement of another type is listed.
    std::vector<int> Addresses(const TDevicePlacementList& placements) {
        std::vector<int> addresses;
        for (std::size_t i = 0; i < placements.Count(); ++i) {
            const auto& bus = dynamic_cast<const TRS485DevicePlacement&>(placements.GetItem(i));
            EXPECT_EQ(bus.DevicePath, "/dev/ttyUSB1");
            addresses.push_back(bus.Address);
        }
        return addresses;
    }
};

TEST_F(Rs485LinkTest, TheScanListsEachAnsweringAddressOnceInAscendingOrder) {
    ports_.AddPort("ttyUSB0", nullptr);
    sim::SimulatedSerialLine& line = ports_.AddPort("ttyUSB1", &device_);
    // Answers come at 3, 5, 8, 9, 10, 150 and 201 ms. Address 5 comes twice but must be listed
    // once, and 12 arrives before 5 yet sorts after it. The expected list is therefore 5, 12, 200.
    AnswerScan({{3, 12}, {5, 5}, {8, 5}, {9, 0}, {10, 255}, {150, 200}, {201, 77}});
    auto link = MakeLink();
    // The dialog is answered with port index 1, which is ttyUSB1; the dialog must have offered
    // both ports.
    world_.ui.commPort485Answers.push_back(1);

    TDevicePlacementList placements;
    ASSERT_EQ(link->EnumeratePlacements(placements), rc::kOk);
    // 0 and 255 are never devices; 77 came after the scan's 200 ms.
    EXPECT_EQ(Addresses(placements), (std::vector<int>{5, 12, 200}));
    EXPECT_EQ(line.written, kScanFrame);
    EXPECT_EQ(line.baudRate, 38400);
    EXPECT_EQ(line.parity, SerialParity::None);
    EXPECT_TRUE(line.dtr);
    EXPECT_EQ(line.rts, RtsControl::Toggle);
    // The scan uses exactly its listening window of virtual time, even though the last answer
    // arrives later.
    EXPECT_EQ(world_.clock.NowMs(), 200);
    // The chosen index is remembered on the link for the next dialog.
    EXPECT_EQ(link->LastPortIndex, 1);
    EXPECT_EQ(world_.ui.commPort485Dialogs[0].size(), 2u);
}

TEST_F(Rs485LinkTest, ASilentBusGivesNoPlacementsAndCancelGivesCancelled) {
    ports_.AddPort("ttyUSB0", &device_);
    auto link = MakeLink();
    TDevicePlacementList placements;
    EXPECT_EQ(link->EnumeratePlacements(placements), rc::kOk);
    EXPECT_EQ(placements.Count(), 0u);

    // A nullopt answer is the user cancelling the port dialog, which ends the scan with
    // kCancelled.
    world_.ui.commPort485Answers.push_back(std::nullopt);
    EXPECT_EQ(link->EnumeratePlacements(placements), rc::kCancelled);
}

TEST_F(Rs485LinkTest, APortWithoutModemLinesSaysItCannotSwitchTheConverterAndSendsNothing) {
    sim::SimulatedSerialLine& line = ports_.AddPort("pts/3", &device_);
    // Without modem lines, RTS cannot run in Toggle mode, which the scan sets above. Both the scan
    // and Open refuse with kNoDirectionControl before any byte is written.
    line.noModemLines = true;
    auto link = MakeLink();
    TDevicePlacementList placements;
    EXPECT_EQ(link->EnumeratePlacements(placements), rc::kNoDirectionControl);
    EXPECT_EQ(placements.Count(), 0u);
    EXPECT_TRUE(line.written.empty());
    TRS485DevicePlacement placement;
    placement.DevicePath = line.devicePath;
    EXPECT_EQ(link->Open(placement), rc::kNoDirectionControl);
}

TEST_F(Rs485LinkTest, AScanOnAPortInUseAnswersInterfaceInUse) {
    // A port held elsewhere makes the scan fail with kInterfaceInUse and list nothing.
    ports_.AddPort("ttyUSB0", &device_).inUse = true;
    auto link = MakeLink();
    TDevicePlacementList placements;
    EXPECT_EQ(link->EnumeratePlacements(placements), rc::kInterfaceInUse);
    EXPECT_EQ(placements.Count(), 0u);
}

TEST_F(Rs485LinkTest, OpeningAnotherAddressKeepsThePortAndChangesTheAddress) {
    sim::SimulatedSerialLine& line = ports_.AddPort("ttyUSB1", &device_);
    auto link = MakeLink();
    TRS485DevicePlacement placement;
    placement.DevicePath = "/dev/ttyUSB1";
    placement.Address = 5;
    ASSERT_EQ(link->Open(placement), rc::kOk);
    ASSERT_EQ(link->Close(), rc::kOk);
    // The new Open comes 100 ms after Close, and the line is still open: opens stays 1 and only
    // the address changes.
    world_.clock.Advance(100);
    placement.Address = 7;
    ASSERT_EQ(link->Open(placement), rc::kOk);
    EXPECT_EQ(link->CurrentAddress(), 7);
    EXPECT_EQ(line.opens, 1);
    // An RS-232 placement is refused by the RS-485 link.
    EXPECT_EQ(link->Open(TRS232DevicePlacement()), rc::kWrongPlacement);
}

}  // namespace
}  // namespace zt
