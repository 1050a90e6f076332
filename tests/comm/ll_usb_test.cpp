/*
 * Tests the USB link layer over a simulated HID backend. Enumeration keeps only devices with
 * vendor id 0, a product id the link accepts, top-level usage 1 and 9-byte input and output
 * reports. When the UsbManufacturer option is set, the manufacturer string must also match it
 * exactly. Writes split the data into 9-byte reports: a report id of 0 and then 8 payload bytes,
 * padded with zeros. A read returns one report's payload, waiting up to kReadWaitMs, and keeps
 * what does not fit for the next read. The last test checks the codes returned for each kind of
 * failure.
 */
#include "comm/links/ll_usb.h"

#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "comm/placement.h"
#include "link_fixture.h"
#include "scripted_devices.h"
#include "sim/sim_hid_backend.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Payload = testing::ScriptedReportDevice::Payload;

class UsbLinkTest : public ::testing::Test {
  protected:
    // The backend is created from hid_ at call time, so hid_ settings such as hidMissing must be
    // made before MakeLink.
    TUSB_LinkLayer MakeLink() { return TUSB_LinkLayer(world_.Services(), hid_.CreateBackend()); }
    // A device of the maker at the first path, opened: ASSERT_TRUE(OpenDevice(link)).
    ::testing::AssertionResult OpenDevice(TUSB_LinkLayer& link) {
        // device_ answers for this device. The AssertionResult carries the Open code into the
        // failure message.
        hid_.AddDevice(0x0121, world_.options.UsbManufacturer, &device_);
        TUSBDevicePlacement placement;
        placement.DevicePath = "/dev/hidraw0";
        const int opened = link.Open(placement);
        if (opened != rc::kOk) {
            return ::testing::AssertionFailure() << "the device did not open: " << opened;
        }
        return ::testing::AssertionSuccess();
    }

    // world_ is declared first because hid_ is constructed with world_.clock.
    testing::LinkWorld world_;
    sim::SimulatedHidDevices hid_{world_.clock};
    testing::ScriptedReportDevice device_;
};

TEST_F(UsbLinkTest, OnlyTheMakersDevicesAreListedAndNumberedInEnumerationOrder) {
    // The user has set the manufacturer string: it must match exactly.
    world_.options.UsbManufacturer = "www.kovra.example";
    const std::string maker = world_.options.UsbManufacturer;
    const auto add = [&](std::uint16_t vendor, std::uint16_t product, std::uint16_t usage,
                         std::size_t in, std::size_t out, const std::string& manufacturer) {
        // Each path is numbered by how many devices were already added, so the nine devices below
        // get hidraw0 to hidraw8.
        HidDeviceInfo info{"/dev/hidraw" + std::to_string(hid_.Devices().size()),
                           vendor,
                           product,
                           usage,
                           in,
                           out,
                           manufacturer};
        hid_.AddDevice(info, nullptr);
    };
    add(0x0000, 0x0121, 1, 9, 9, maker);          // accepted: KOVRA USB1
    add(0x0000, 0x0121, 1, 9, 9, "other maker");  // another manufacturer string
    add(0x0000, 0x0123, 1, 9, 9, maker);          // product id not the maker's
    add(0x0000, 0x0130, 1, 8, 9, maker);          // input report not 9 bytes
    add(0x0000, 0x0131, 1, 9, 65, maker);         // output report not 9 bytes
    add(0x0000, 0x0132, 6, 9, 9, maker);          // another top-level usage
    add(0x1234, 0x0122, 1, 9, 9, maker);          // vendor id 0 is exact, not "any"
    add(0x0000, 0x0135, 1, 9, 9, maker);          // accepted: KOVRA USB2
    add(0x0000, 0x0122, 1, 9, 9, maker + " ");    // the string must match exactly

    TUSB_LinkLayer link = MakeLink();
    TDevicePlacementList placements;
    ASSERT_EQ(link.EnumeratePlacements(placements), rc::kOk);
    ASSERT_EQ(placements.Count(), 2u);
    const auto& first = dynamic_cast<const TUSBDevicePlacement&>(placements.GetItem(0));
    const auto& second = dynamic_cast<const TUSBDevicePlacement&>(placements.GetItem(1));
    // Names are numbered by acceptance order, not by path. The second accepted device sits at
    // hidraw7 but is numbered 2.
    EXPECT_EQ(first.Name, "KOVRA USB1");
    EXPECT_EQ(first.DevicePath, "/dev/hidraw0");
    EXPECT_EQ(second.Name, "KOVRA USB2");
    EXPECT_EQ(second.DevicePath, "/dev/hidraw7");
}

TEST_F(UsbLinkTest, WithoutAManufacturerSettingAnyManufacturerStringIsTaken) {
    EXPECT_TRUE(world_.options.UsbManufacturer.empty()) << "the setting is empty by default";
    // With no setting, hidraw0 and hidraw1 are accepted, even hidraw1 with an empty string.
    // hidraw2 fails on vendor id and hidraw3 on report size, so hidraw1 is the second placement.
    const HidDeviceInfo devices[] = {
        {"/dev/hidraw0", 0x0000, 0x0121, 1, 9, 9, "Kovra"},
        {"/dev/hidraw1", 0x0000, 0x0130, 1, 9, 9, ""},
        {"/dev/hidraw2", 0x1234, 0x0121, 1, 9, 9, "Kovra"},  // still only vendor id 0
        {"/dev/hidraw3", 0x0000, 0x0121, 1, 8, 9, "Kovra"},  // and 9-byte reports
    };
    for (const HidDeviceInfo& device : devices) {
        hid_.AddDevice(device, nullptr);
    }
    TUSB_LinkLayer link = MakeLink();
    TDevicePlacementList placements;
    ASSERT_EQ(link.EnumeratePlacements(placements), rc::kOk);
    ASSERT_EQ(placements.Count(), 2u);
    EXPECT_EQ(dynamic_cast<const TUSBDevicePlacement&>(placements.GetItem(1)).DevicePath,
              "/dev/hidraw1");
}

TEST_F(UsbLinkTest, SeventeenBytesGoOutAsThreeReportsWithZeroPadding) {
    TUSB_LinkLayer link = MakeLink();
    ASSERT_TRUE(OpenDevice(link));
    // At 8 payload bytes per report, 17 bytes take 8 + 8 + 1, which is three reports. Byte 15
    // (0xAF) ends the second report at index 8, and byte 16 (0xB0) sits alone in the third.
    Bytes bytes(17);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    ASSERT_EQ(link.Write(bytes), rc::kOk);
    const auto& reports = hid_.Devices()[0].writtenReports;
    ASSERT_EQ(reports.size(), 3u);
    for (const auto& report : reports) {
        EXPECT_EQ(report[0], 0);  // report id
    }
    EXPECT_EQ(reports[0][1], 0xA0);
    EXPECT_EQ(reports[1][8], 0xAF);
    EXPECT_EQ(reports[2], (std::array<std::uint8_t, 9>{0, 0xB0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(UsbLinkTest, AReadDeliversOneReportsPayloadOrNothingAfter50Ms) {
    TUSB_LinkLayer link = MakeLink();
    ASSERT_TRUE(OpenDevice(link));
    std::array<std::uint8_t, 256> buffer{};
    // got starts at 99 to show that a Read that times out sets it to 0 and still answers kOk.
    std::size_t got = 99;
    EXPECT_EQ(link.Read(buffer, got), rc::kOk);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(world_.clock.NowMs(), TUSB_LinkLayer::kReadWaitMs);

    // The report arrives at 70 ms, while the read has started at kReadWaitMs, so the read returns
    // on arrival instead of running out its wait.
    device_.SendAt(70, {0xE2, 3, 0, 0x8A, 5, 6, 7, 8});
    EXPECT_EQ(link.Read(buffer, got), rc::kOk);
    EXPECT_EQ(world_.clock.NowMs(), 70);  // the wait ends when the report comes
    ASSERT_EQ(got, 8u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 8), (Bytes{0xE2, 3, 0, 0x8A, 5, 6, 7, 8}));
}

TEST_F(UsbLinkTest, ASmallBufferGetsTheRestOfTheReportOnTheNextRead) {
    TUSB_LinkLayer link = MakeLink();
    ASSERT_TRUE(OpenDevice(link));
    device_.SendAt(0, {1, 2, 3, 4, 5, 6, 7, 8});
    // A 3-byte buffer takes the 8-byte payload as 3, 3 and 2 bytes over three reads.
    std::array<std::uint8_t, 3> small{};
    Bytes all;
    for (int i = 0; i < 3; ++i) {
        std::size_t got = 0;
        ASSERT_EQ(link.Read(small, got), rc::kOk);
        all.insert(all.end(), small.begin(), small.begin() + static_cast<std::ptrdiff_t>(got));
    }
    EXPECT_EQ(all, (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(UsbLinkTest, PurgeDropsReportsThatCameLate) {
    TUSB_LinkLayer link = MakeLink();
    ASSERT_TRUE(OpenDevice(link));
    device_.SendAt(0, {0xE2, 3, 0x11, 0, 0, 0, 0, 0});  // the answer to an earlier command
    device_.SendAt(0, {0xE2, 3, 0x12, 0, 0, 0, 0, 0});
    // Purge discards both queued reports, so the next Read waits and gets nothing.
    EXPECT_EQ(link.Purge(), rc::kOk);
    std::array<std::uint8_t, 256> buffer{};
    std::size_t got = 0;
    EXPECT_EQ(link.Read(buffer, got), rc::kOk);
    EXPECT_EQ(got, 0u);
}

TEST_F(UsbLinkTest, FailuresAnswerTheirCodes) {
    {
        // Another interface's placement opens nothing.
        TUSB_LinkLayer link = MakeLink();
        // This device stays in hid_ for the later blocks, which reach it as Devices()[0].
        hid_.AddDevice(0x0121, world_.options.UsbManufacturer, &device_);
        TRS232DevicePlacement serial;
        serial.DevicePath = "/dev/hidraw0";
        EXPECT_EQ(link.Open(serial), rc::kWrongPlacement);
        // The placement type is checked before the device is touched: opens stays 0.
        EXPECT_EQ(hid_.Devices()[0].opens, 0);
        // A device that cannot be opened.
        hid_.Devices()[0].inUse = true;
        TUSBDevicePlacement placement;
        placement.DevicePath = "/dev/hidraw0";
        EXPECT_EQ(link.Open(placement), rc::kInterfaceInUse);
        // The enumeration fails.
        hid_.enumerationFails = true;
        TDevicePlacementList placements;
        // A failed enumeration is reported as kInterfaceInUse.
        EXPECT_EQ(link.EnumeratePlacements(placements), rc::kInterfaceInUse);
    }
    {
        // A report that is never taken.
        hid_.enumerationFails = false;
        hid_.Devices()[0].inUse = false;
        hid_.Devices()[0].writesNeverComplete = true;
        TUSB_LinkLayer link = MakeLink();
        TUSBDevicePlacement placement;
        placement.DevicePath = "/dev/hidraw0";
        ASSERT_EQ(link.Open(placement), rc::kOk);
        const std::int64_t start = world_.clock.NowMs();
        // A report the device never takes makes Write give up after 300 ms of virtual time.
        EXPECT_EQ(link.Write(Bytes{1, 2, 3}), rc::kTransferFailed);
        EXPECT_EQ(world_.clock.NowMs() - start, 300);
        // The cable is pulled.
        hid_.Devices()[0].pulledAt = world_.clock.NowMs();
        std::array<std::uint8_t, 8> buffer{};
        std::size_t got = 0;
        EXPECT_EQ(link.Read(buffer, got), rc::kTransferFailed);
    }
    {
        // No HID access at all.
        hid_.hidMissing = true;
        TUSB_LinkLayer link = MakeLink();
        EXPECT_FALSE(link.IsReady());
        TDevicePlacementList placements;
        EXPECT_EQ(link.EnumeratePlacements(placements), rc::kNoHidSupport);
        EXPECT_EQ(link.Open(TUSBDevicePlacement()), rc::kNoHidSupport);
        EXPECT_EQ(link.Write(Bytes{1}), rc::kNoHidSupport);
        EXPECT_EQ(link.Purge(), rc::kNoHidSupport);
    }
}

}  // namespace
}  // namespace zt
