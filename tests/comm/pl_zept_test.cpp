/*
 * Checks the frame protocol layer against a simulated VANT-II device reached through FrameRig. The
 * parameterised tests repeat detection, 16-byte memory steps and the settings round trip over
 * every route from testing::AllRoutes. The plain tests cover how the identify record is decoded,
 * how wire and device faults (short payloads, silence, refusals) turn into result codes, identify
 * timeouts, raw transactions with retries, and a layer bound to no transport. The last tests check
 * the simulated device itself: block corruption, memory closed outside programming mode, and bus
 * addressing. Each test builds its own rig, so faults set in one test do not carry into the next.
 */
#include "comm/frames/pl_zept.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "frame_rig.h"
#include "sim/vant2_device.h"

namespace zt {
namespace {

using testing::FrameRig;
using testing::Wire;
using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, TZEPT_ProtocolLayer::kSettingsSize>;

// The memory steps a device was asked for: command, address, count.
struct Step {
    std::uint8_t command;
    std::uint32_t address;
    std::uint8_t count;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of steps.
    bool operator==(const Step&) const = default;
};

// Keeps only 0x20 and 0x21 requests with at least five data bytes: a little-endian address, then
// the count. For example, data 34 12 00 00 10 gives {command, 0x1234, 16}. Byte 3 is widened
// before the 24-bit shift so that values of 0x80 and up cannot overflow a signed int.
std::vector<Step> MemorySteps(const sim::Vant2Device& device) {
    std::vector<Step> steps;
    for (const sim::FrameRequest& request : device.Requests()) {
        if ((request.command == 0x20 || request.command == 0x21) && request.data.size() >= 5) {
            const std::uint32_t address = request.data[0] | (request.data[1] << 8) |
                                          (request.data[2] << 16) |
                                          (static_cast<std::uint32_t>(request.data[3]) << 24);
            steps.push_back({request.command, address, request.data[4]});
        }
    }
    return steps;
}

// As the checks below show, memoryUnits 0x80 gives a memory size of 0x8000, and flag bit 0 turns
// on firmware updates.
sim::FrameIdentity SampleIdentity() {
    sim::FrameIdentity identity;
    identity.firmwareMajor = 2;
    identity.firmwareMinor = 7;
    identity.deviceCode = 0x3039;  // 12345; on a bus, address 0x39
    identity.deviceTypeId = 0x640;
    identity.modelLetters = {'Q', 'W'};
    identity.hardwareId = 3;
    identity.flags = 0x01;
    identity.memoryUnits = 0x80;
    return identity;
}

class FrameProtocolWireTest : public ::testing::TestWithParam<testing::FrameRoute> {};

// Eight module codes are kept; missing ones are filled with zeros. The placement is copied into
// the record as a distinct object of the same dynamic type, and the data size stays -1.
TEST_P(FrameProtocolWireTest, DetectFillsTheDeviceRecordFromIdentifyRecordAndModuleList) {
    FrameRig rig(GetParam(), SampleIdentity());
    rig.device.moduleCodes = {12, 20, 41};
    TDeviceInfoList devices;
    ASSERT_EQ(rig.protocol->Detect(devices, *rig.placement), rc::kOk);
    ASSERT_EQ(devices.Count(), 1u);
    const TDeviceInfo& device = devices.GetItem(0);
    EXPECT_EQ(device.FirmwareMajor, 2);
    EXPECT_EQ(device.FirmwareMinor, 7);
    EXPECT_EQ(device.DeviceCode, 12345);
    EXPECT_EQ(device.ModelNumber, "12345");
    EXPECT_EQ(device.DeviceTypeId, 0x640);
    EXPECT_EQ(device.ModelLetters, "QW");
    EXPECT_EQ(device.HardwareId, 3);
    EXPECT_TRUE(device.FirmwareUpdateSupported);
    EXPECT_EQ(device.MemorySize, 0x8000);
    EXPECT_EQ(device.DataSize, -1);
    EXPECT_EQ(device.ProtocolLayer, rig.protocol.get());
    ASSERT_NE(device.Placement, nullptr);
    EXPECT_NE(device.Placement.get(), rig.placement.get());
    const TAbstractDevicePlacement& found = *device.Placement;
    const TAbstractDevicePlacement& searched = *rig.placement;
    EXPECT_EQ(typeid(found), typeid(searched));
    EXPECT_EQ(device.ModuleCodes, (std::array<std::uint8_t, 8>{12, 20, 41, 0, 0, 0, 0, 0}));
}

// Steps are cut every 16 bytes counted from the start address, not from 16-byte boundaries. A
// 20-byte write at 0x1234 goes as 16 bytes at 0x1234 and 4 at 0x1244. A 40-byte read at 0x1230
// goes as 16, 16 and 8. Untouched bytes read 0xFF.
TEST_P(FrameProtocolWireTest, MovesMemoryInSixteenByteStepsExactlyWhereAsked) {
    FrameRig rig(GetParam());
    // Programming mode comes first; outside it the device leaves its memory unchanged.
    ASSERT_EQ(rig.protocol->EnterProgramming(), rc::kOk);
    // An unaligned write lands exactly at its address and leaves its neighbours alone.
    Bytes data(20);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i + 1);
    }
    ASSERT_EQ(rig.protocol->WriteMemory(0x1234, data), rc::kOk);
    const std::vector<std::uint8_t>& memory = rig.device.Memory();
    EXPECT_EQ(Bytes(memory.begin() + 0x1234, memory.begin() + 0x1248), data);
    EXPECT_EQ(memory[0x1233], 0xFF);
    EXPECT_EQ(memory[0x1248], 0xFF);

    Bytes back(40);
    ASSERT_EQ(rig.protocol->ReadMemory(0x1230, back), rc::kOk);
    EXPECT_EQ(back, Bytes(memory.begin() + 0x1230, memory.begin() + 0x1258));
    EXPECT_EQ(MemorySteps(rig.device), (std::vector<Step>{{0x21, 0x1234, 16},
                                                          {0x21, 0x1244, 4},
                                                          {0x20, 0x1230, 16},
                                                          {0x20, 0x1240, 16},
                                                          {0x20, 0x1250, 8}}));
}

// The device applies the written block only when programming mode is left, so AppliedSettings is
// checked after LeaveProgramming.
TEST_P(FrameProtocolWireTest, ProgrammingModeAndTheSettingsBlockRoundTrip) {
    FrameRig rig(GetParam());
    ASSERT_EQ(rig.protocol->EnterProgramming(), rc::kOk);
    EXPECT_TRUE(rig.device.InProgrammingMode());
    Block written{};
    for (std::size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<std::uint8_t>(0x30 + i);
    }
    ASSERT_EQ(rig.protocol->Control(TZEPT_ProtocolLayer::kWriteSettings, written), rc::kOk);
    Block read{};
    ASSERT_EQ(rig.protocol->Control(TZEPT_ProtocolLayer::kReadSettings, read), rc::kOk);
    EXPECT_EQ(read, written);
    ASSERT_EQ(rig.protocol->LeaveProgramming(), rc::kOk);
    EXPECT_FALSE(rig.device.InProgrammingMode());
    EXPECT_EQ(rig.device.AppliedSettings(), written);
}

// Each route becomes its own instance, named by RouteTestName.
INSTANTIATE_TEST_SUITE_P(AllRoutes, FrameProtocolWireTest,
                         ::testing::ValuesIn(testing::AllRoutes()), testing::RouteTestName);

TEST(FrameProtocolTest, IdentifyRecordGivesMemorySizeAndModelNumber) {
    struct Case {
        std::uint16_t memoryUnits;
        std::uint8_t flags;
        std::uint16_t deviceCode;
        std::int32_t memorySize;
        const char* modelNumber;
        bool firmwareUpdates;
    };
    // The model number is the device code in decimal, padded to at least four digits: 7 gives
    // "0007", 12345 gives "12345". Without units, flags 0x00 give 0x10000, 0x20 give 0x40000 and
    // 0x31 give 0x80000.
    const std::vector<Case> cases{
        {0, 0x20, 7, 0x40000, "0007", false},
        {0, 0x00, 12345, 0x10000, "12345", false},
        {0, 0x31, 0, 0x80000, "0000", true},
        // Units, when given, win over the size code.
        {0x80, 0x30, 999, 0x8000, "0999", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelNumber);
        sim::FrameIdentity identity;
        identity.memoryUnits = c.memoryUnits;
        identity.flags = c.flags;
        identity.deviceCode = c.deviceCode;
        FrameRig rig(Wire::Usb, identity);
        TDeviceInfoList devices;
        ASSERT_EQ(rig.protocol->Detect(devices, *rig.placement), rc::kOk);
        EXPECT_EQ(devices.GetItem(0).MemorySize, c.memorySize);
        EXPECT_EQ(devices.GetItem(0).ModelNumber, c.modelNumber);
        EXPECT_EQ(devices.GetItem(0).FirmwareUpdateSupported, c.firmwareUpdates);
    }
}

// onlyCommand limits the wire fault to the answer of one command, so the other exchanges run
// normally. Whatever goes wrong, the list stays empty.
TEST(FrameProtocolTest, DetectAddsNothingWhenTheDeviceDoesNotIdentifyItself) {
    struct Case {
        const char* what;
        Wire wire;
        std::uint8_t command;  // the command whose answer goes wrong
        sim::WireFaults faults;
        bool refuse;
        int expected;
    };
    sim::WireFaults shortRecord;
    // 15 bytes are kept: the status plus 14 record bytes.
    shortRecord.cutPayload = 1 + 14;  // status and one byte less than the record
    sim::WireFaults silent;
    silent.silent = true;
    const std::vector<Case> cases{
        {"a record one byte short", Wire::Usb, 0x01, shortRecord, false, rc::kDeviceError},
        {"a record one byte short on PS/2", Wire::Ps2, 0x01, shortRecord, false, rc::kDeviceError},
        {"a refused identify", Wire::Rs232, 0x01, {}, true, rc::kDeviceError},
        {"a silent module list", Wire::Usb, 0x02, silent, false, rc::kNoAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameRig rig(c.wire);
        rig.faults() = c.faults;
        rig.faults().onlyCommand = c.command;
        if (c.refuse) {
            rig.device.faults.refuse = {c.command};
        }
        TDeviceInfoList devices;
        EXPECT_EQ(rig.protocol->Detect(devices, *rig.placement), c.expected);
        EXPECT_TRUE(devices.Empty());
    }
}

// One silent placement costs exactly one identify timeout, within the rig's slack, and no retry.
// Only one request reaches the device. The check runs on each link kind for USB (1500 ms) and PS/2
// (250 ms).
TEST(FrameProtocolTest, ASilentPlacementCostsOneIdentifyTimeout) {
    for (const auto& [wire, timeoutMs] :
         std::vector<std::pair<Wire, std::int64_t>>{{Wire::Usb, 1500}, {Wire::Ps2, 250}}) {
        for (const testing::LinkKind kind : testing::AllLinkKinds()) {
            FrameRig rig(wire, kind);
            SCOPED_TRACE(::testing::Message() << rig.Route());
            rig.faults().silent = true;
            TDeviceInfoList devices;
            int result = -1;
            const std::int64_t elapsed =
                rig.Timed([&] { result = rig.protocol->Detect(devices, *rig.placement); });
            EXPECT_GE(elapsed, timeoutMs);
            EXPECT_LE(elapsed, timeoutMs + rig.DeadlineSlackMs());
            EXPECT_EQ(result, rc::kNoAnswer);
            EXPECT_EQ(rig.device.Requests().size(), 1u);
        }
    }
}

// Refusing 0x04, 0x05 and 0x20 makes entering programming mode, leaving it and reading memory fail
// as device errors.
TEST(FrameProtocolTest, RefusalsAndWrongLengthsBecomeDeviceErrors) {
    FrameRig rig(Wire::Rs232);
    Bytes buffer(16);
    Block block{};

    rig.device.faults.refuse = {0x04, 0x05, 0x20};
    EXPECT_EQ(rig.protocol->EnterProgramming(), rc::kDeviceError);
    EXPECT_EQ(rig.protocol->LeaveProgramming(), rc::kDeviceError);
    EXPECT_EQ(rig.protocol->ReadMemory(0, buffer), rc::kDeviceError);
    rig.device.faults.refuse.clear();

    // Status 0, but one data byte short.
    rig.faults().cutPayload = 1 + 15;
    // 16 bytes arrive, the status plus 15 data bytes, one short of a 16-byte step. Both the memory
    // read and the settings read reject this.
    EXPECT_EQ(rig.protocol->ReadMemory(0, buffer), rc::kDeviceError);
    EXPECT_EQ(rig.protocol->Control(TZEPT_ProtocolLayer::kReadSettings, block), rc::kDeviceError);
    // Faults are cleared so that the remaining checks reach the argument tests.
    rig.faults() = {};

    // An unknown control code and a 15-byte block are both refused as unsupported controls.
    EXPECT_EQ(rig.protocol->Control(999, block), rc::kControlNotSupported);
    std::array<std::uint8_t, 15> shortBlock{};
    EXPECT_EQ(rig.protocol->Control(TZEPT_ProtocolLayer::kWriteSettings, shortBlock),
              rc::kControlNotSupported);
}

// The first answer is lost (silent, with one remaining), so the layer sends the command a second
// time and the device runs it twice. command is passed by reference and comes back as 0.
TEST(FrameProtocolTest, RawTransactCarriesAnyCommandWithRetries) {
    FrameRig rig(Wire::Usb);
    rig.faults().silent = true;
    rig.faults().remaining = 1;
    std::uint8_t command = 0x03;  // start the new firmware
    TransportBuffer buffer{};
    std::size_t length = 0;
    EXPECT_EQ(rig.protocol->RawTransact(command, buffer, length), rc::kOk);
    EXPECT_EQ(command, 0);
    // The lost answer made the host ask twice.
    EXPECT_EQ(rig.device.FirmwareStarts(), 2);
}

// With a null link every operation answers kNoTransport, including Close with nothing open.
TEST(FrameProtocolTest, EveryOperationWithoutATransportAnswersNoTransport) {
    TZEPT_ProtocolLayer unbound("[PR]ZEPT USB", nullptr);
    EXPECT_EQ(unbound.LinkLayer, nullptr);
    TDeviceInfoList devices;
    TUSBDevicePlacement placement;
    Bytes data(4);
    Block block{};
    std::uint8_t command = 1;
    TransportBuffer buffer{};
    std::size_t length = 0;
    EXPECT_EQ(unbound.Detect(devices, placement), rc::kNoTransport);
    EXPECT_EQ(unbound.Open(placement), rc::kNoTransport);
    EXPECT_EQ(unbound.Close(), rc::kNoTransport);
    EXPECT_EQ(unbound.WriteMemory(0, data), rc::kNoTransport);
    EXPECT_EQ(unbound.ReadMemory(0, data), rc::kNoTransport);
    EXPECT_EQ(unbound.EnterProgramming(), rc::kNoTransport);
    EXPECT_EQ(unbound.LeaveProgramming(), rc::kNoTransport);
    EXPECT_EQ(unbound.Control(TZEPT_ProtocolLayer::kReadSettings, block), rc::kNoTransport);
    EXPECT_EQ(unbound.RawTransact(command, buffer, length), rc::kNoTransport);
}

// A 48-byte write at 0x20 covers 0x20 to 0x4F. The block at 0x40 is therefore at offset 0x20 of
// the buffer, and 0x11 inverted is 0xEE.
TEST(SimulatedFrameDeviceTest, CorruptsTheChosenBlockOnWriteSoThatReadBackDiffers) {
    FrameRig rig(Wire::Usb);
    rig.device.faults.corruptBlock = 0x40;
    ASSERT_EQ(rig.protocol->EnterProgramming(), rc::kOk);
    const Bytes data(48, 0x11);
    ASSERT_EQ(rig.protocol->WriteMemory(0x20, data), rc::kOk);
    Bytes back(48);
    ASSERT_EQ(rig.protocol->ReadMemory(0x20, back), rc::kOk);
    Bytes expected = data;
    expected[0x20] = 0xEE;  // the first byte of the block at 0x40, inverted
    EXPECT_EQ(back, expected);
}

// Outside programming mode a write still answers kOk, but memory keeps its 0xFF. A read still
// works.
TEST(SimulatedFrameDeviceTest, KeepsMemoryClosedOutsideProgrammingMode) {
    FrameRig rig(Wire::Usb);
    // The write's answer is not examined, but the memory stays as it was.
    ASSERT_EQ(rig.protocol->WriteMemory(0, Bytes(16, 0x00)), rc::kOk);
    EXPECT_EQ(rig.device.Memory()[0], 0xFF);
    Bytes header(16);
    EXPECT_EQ(rig.protocol->ReadMemory(0, header), rc::kOk);
}

// The low byte of a device code is its bus address: 0x020C listens to 12, and the rig's 0x0105 to
// 5.
TEST(SimulatedFrameDeviceTest, DevicesOnOneBusAnswerTheScanAndTheirOwnAddressOnly) {
    sim::FrameIdentity second;
    second.deviceCode = 0x020C;  // bus address 12
    sim::Vant2Device other(second);
    FrameRig rig(Wire::Rs485);  // its keyboard listens to address 5
    rig.bus->Attach(other);

    rig.bus->HostWrote(sim::Rs485FrameBus::kScanFrame, rig.clock.NowMs());
    // The clock moves on by 1 ms before the scan answers are collected.
    rig.clock.Advance(1);
    std::array<std::uint8_t, 8> scan{};
    const std::size_t answered = rig.bus->DeviceSent(scan, rig.clock.NowMs());
    EXPECT_EQ(Bytes(scan.begin(), scan.begin() + static_cast<std::ptrdiff_t>(answered)),
              (Bytes{5, 12}));

    TRS485DevicePlacement placement;
    TDeviceInfoList devices;
    // Address 7 has no device, so only two records are added, in the order probed. The loop's
    // return codes are ignored because the probe of 7 fails.
    for (const std::uint8_t address : {12, 5, 7}) {
        placement.Address = address;
        rig.protocol->Open(placement);
        rig.protocol->Detect(devices, placement);
    }
    ASSERT_EQ(devices.Count(), 2u);
    EXPECT_EQ(devices.GetItem(0).DeviceCode, 0x020C);
    EXPECT_EQ(devices.GetItem(1).DeviceCode, 0x0105);

    // A custom address in the settings block counts once programming mode is left.
    Block settings{};
    // Byte 6 holds the new address, 33. After programming mode is left, the device no longer
    // answers at address 12, so the last call gets no answer.
    settings[6] = 33;
    settings[7] = 0x08;
    placement.Address = 12;
    rig.protocol->Open(placement);
    ASSERT_EQ(rig.protocol->EnterProgramming(), rc::kOk);
    ASSERT_EQ(rig.protocol->Control(TZEPT_ProtocolLayer::kWriteSettings, settings), rc::kOk);
    ASSERT_EQ(rig.protocol->LeaveProgramming(), rc::kOk);
    EXPECT_EQ(other.BusAddress(), 33);
    EXPECT_EQ(rig.protocol->EnterProgramming(), rc::kNoAnswer);
}

}  // namespace
}  // namespace zt
