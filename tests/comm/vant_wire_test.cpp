// The first generation's wire format, pinned by literal bytes: every command of both
// protocols as it goes out through the program's own PS/2 and RS232 link layers, the answers
// a device gives written out as they cross the wire, and what the layers make of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/pl_vant_rs232.h"
#include "comm/gen1/tl_vant.h"
#include "comm/gen1/tl_vant_rs232.h"
#include "comm/gen1/vant_layers.h"
#include "comm/links/link_layers.h"
#include "comm/links/ll_ps2.h"
#include "comm/links/ll_rs232.h"
#include "comm/placement.h"
#include "link_fixture.h"
#include "scripted_devices.h"
#include "sim/sim_hid_backend.h"
#include "sim/sim_kbd_driver.h"
#include "sim/sim_link_backends.h"
#include "sim/sim_serial_port.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One request as it must cross the wire, and the device's answer to it.
struct Exchange {
    // The exact bytes the program must send for this step; the answer goes out only once the bytes
    // received since the last answered step equal them.
    Bytes request;
    Bytes answer;
};

// A device that answers each request of its script, in order, 1 ms after the request's last
// byte arrived; what the program sends otherwise gets no answer.
class ScriptedWire {
  public:
    explicit ScriptedWire(testing::ScriptedByteDevice& device) : device_(device) {
        device_.onHostWrote = [this](std::span<const std::uint8_t> bytes, std::int64_t now) {
            // Bytes that arrive in several writes are gathered in pending_, so a request split
            // across writes still matches. Once pending_ differs from the expected request it only
            // grows and never matches again, so one wrong byte leaves the rest of the script
            // unanswered.
            pending_.insert(pending_.end(), bytes.begin(), bytes.end());
            if (next_ < script_.size() && pending_ == script_[next_].request) {
                // The answer is scheduled 1 ms after the write that completed the request.
                device_.SendAt(now + 1, script_[next_].answer);
                pending_.clear();
                ++next_;
            }
        };
    }

    // Replaces the script and forgets what was sent before, so ExpectAllSent checks only this
    // script's traffic.
    void Expect(std::vector<Exchange> script) {
        script_ = std::move(script);
        next_ = 0;
        pending_.clear();
        device_.received.clear();
    }

    // Every request of the script went out as written, and nothing else did.
    void ExpectAllSent() const {
        // A request the device never matched still appears in the expected bytes, so any
        // difference on the wire fails the comparison below.
        Bytes expected;
        for (const Exchange& exchange : script_) {
            expected.insert(expected.end(), exchange.request.begin(), exchange.request.end());
        }
        EXPECT_EQ(device_.received, expected);
    }

  private:
    testing::ScriptedByteDevice& device_;
    std::vector<Exchange> script_;
    std::size_t next_ = 0;
    Bytes pending_;
};

// The program's layers over the simulated keyboard port and one serial port, each with a
// scripted device on it.
class VantWireTest : public ::testing::Test {
  protected:
    // The RS232 link's texts are registered once for the suite, before any port error text is
    // needed.
    static void SetUpTestSuite() { TRS232_LinkLayer::RegisterTexts(); }

    // Only the first-generation layers are registered here, with no frame layers as in the search
    // tests; the tests look up the VANT protocols by their names.
    VantWireTest() {
        serialPorts_.AddPort("ttyS1", &serialDevice_);
        sim::SimulatedLinkBackends backends(keyboardPort_, hid_, serialPorts_);
        const LinkLayers links = AddLinkLayers(manager_.LinkLayers, world_.Services(), backends);
        ps2Link_ = &links.Ps2;
        rs232Link_ = &links.Rs232;
        const auto notebook = [this] { return world_.options.NoteBookMode; };
        TVANT_PS2_TransportLayer& vantPs2 =
            AddVantPs2Transport(manager_, links.Ps2, world_.clock, world_.pump);
        ps2Transport_ = &vantPs2;
        RegisterVantLayers(manager_, vantPs2, links.Rs232, world_.clock, world_.pump, notebook);
        ps2_ = manager_.ProtocolLayers.FindByName(TVANT_PS2_ProtocolLayer::kName);
        rs232_ = manager_.ProtocolLayers.FindByName(TVANT_RS232_ProtocolLayer::kName);
        // The RS232 transport is taken from its protocol, while the PS/2 one is the layer
        // AddVantPs2Transport returned.
        rs232Transport_ = rs232_->TransportLayer;
        serialPlacement_.DevicePath = "/dev/ttyS1";
        serialPlacement_.BaudRate = 9600;
        // Both protocols stay open for every test, the serial one at 9600 on ttyS1, the only port
        // that was added.
        EXPECT_EQ(ps2_->Open(ps2Placement_), rc::kOk);
        EXPECT_EQ(rs232_->Open(serialPlacement_), rc::kOk);
    }

    // One Transact of the command and data over a transport; the answer's command byte and
    // data land in status_ and answer_.
    int Transact(TAbstractTransportLayer& transport, std::uint8_t command, const Bytes& data) {
        // data is copied without a length check, so it must fit in a TransportBuffer. status_
        // carries the command in and the answer's command byte out, and length goes in as the data
        // size and comes back as the answer's size.
        TransportBuffer buffer{};
        std::copy(data.begin(), data.end(), buffer.begin());
        std::size_t length = data.size();
        status_ = command;
        const int result = transport.Transact(status_, buffer, length);
        // Only the first length bytes of the buffer are the answer; the rest is whatever the
        // request left there, or zero.
        answer_.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
        return result;
    }

    testing::LinkWorld world_;
    // Scripted devices on the keyboard port and on ttyS1. The ScriptedWire members hook them in
    // their constructors, so these must be declared first.
    testing::ScriptedByteDevice keyboard_;
    testing::ScriptedByteDevice serialDevice_;
    ScriptedWire ps2Wire_{keyboard_};
    ScriptedWire rs232Wire_{serialDevice_};
    sim::SimulatedKeyboardPort keyboardPort_{world_.clock, &keyboard_};
    sim::SimulatedHidDevices hid_{world_.clock};
    sim::SimulatedSerialPorts serialPorts_{world_.clock};
    TCommManager manager_{world_.ui, world_.pump, "search_jpg"};
    TAbstractLinkLayer* ps2Link_ = nullptr;
    TAbstractLinkLayer* rs232Link_ = nullptr;
    TAbstractTransportLayer* ps2Transport_ = nullptr;
    TAbstractTransportLayer* rs232Transport_ = nullptr;
    TAbstractProtocolLayer* ps2_ = nullptr;
    TAbstractProtocolLayer* rs232_ = nullptr;
    TPS2DevicePlacement ps2Placement_;
    TRS232DevicePlacement serialPlacement_;
    // The command byte going into the last Transact and the answer's command byte coming out of
    // it.
    std::uint8_t status_ = 0;
    Bytes answer_;
};

// The scan bytes of the decoded answers below: each byte as two nibbles, low first, 0 as 0x10.
// E2 20 01 11 22 33 44 55 66 77 88, sum 67, CRC FF:
const Bytes kReadAt120{0x02, 0x0E, 0x10, 0x02, 0x01, 0x10, 0x01, 0x01, 0x02,
                       0x02, 0x03, 0x03, 0x04, 0x04, 0x05, 0x05, 0x06, 0x06,
                       0x07, 0x07, 0x08, 0x08, 0x07, 0x06, 0x0F, 0x0F};
// E2 28 01 99 AA BB CC DD EE FF 00, sum 9F, CRC 2C:
const Bytes kReadAt128{0x02, 0x0E, 0x08, 0x02, 0x01, 0x10, 0x09, 0x09, 0x0A,
                       0x0A, 0x0B, 0x0B, 0x0C, 0x0C, 0x0D, 0x0D, 0x0E, 0x0E,
                       0x0F, 0x0F, 0x10, 0x10, 0x0F, 0x09, 0x0C, 0x02};
// E6 20 01 11 22 33 44 55 66 77 88, sum 6B, CRC 80:
const Bytes kNotebookReadAt120{0x06, 0x0E, 0x10, 0x02, 0x01, 0x10, 0x01, 0x01, 0x02,
                               0x02, 0x03, 0x03, 0x04, 0x04, 0x05, 0x05, 0x06, 0x06,
                               0x07, 0x07, 0x08, 0x08, 0x0B, 0x06, 0x10, 0x08};
// E6 00 00 FF FF FF FF FF FF FF FF, sum DE, CRC 0E:
const Bytes kProbeAnswer{0x06, 0x0E, 0x10, 0x10, 0x10, 0x10, 0x0F, 0x0F, 0x0F,
                         0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                         0x0F, 0x0F, 0x0F, 0x0F, 0x0E, 0x0D, 0x0E, 0x10};
// E3 00 39 30 18 05, sum 69, CRC D0: device code 0x3039, type-and-size 0x18, type low 05.
const Bytes kIdentifyAnswer{0x03, 0x0E, 0x10, 0x10, 0x09, 0x03, 0x10, 0x03,
                            0x08, 0x01, 0x05, 0x10, 0x09, 0x06, 0x10, 0x0D};

// The eight data bytes that kReadAt120 carries, as its comment decodes them.
const Bytes kMemoryAt120{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};

TEST_F(VantWireTest, Ps2ReadsTheAlignedBlockEightBytesAtATime) {
    // Two requests for consecutive 8-byte blocks, with addresses 0x120 and 0x128 carried low byte
    // first; the buffer receives both blocks' data in order. The byte before the last in each
    // request is the low byte of a sum, e.g. E2+20+01 = 0x103 gives 03 and E2+28+01 = 0x10B gives
    // 0B.
    ps2Wire_.Expect({{{0xE2, 0x20, 0x01, 0x03, 0x17}, kReadAt120},
                     {{0xE2, 0x28, 0x01, 0x0B, 0x61}, kReadAt128}});
    Bytes memory(16);
    ASSERT_EQ(ps2_->ReadMemory(0x123, memory), rc::kOk);
    EXPECT_EQ(memory, (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                             0xDD, 0xEE, 0xFF, 0x00}));
    ps2Wire_.ExpectAllSent();
}

TEST_F(VantWireTest, Ps2NotebookReadCarriesTheAddressInNibblesWithoutChecksums) {
    world_.options.NoteBookMode = true;
    // The address 0x120 goes out as four nibbles, low first: 0, 2, 1, 0. One request covers all
    // five bytes, and the buffer takes the first five of the eight the answer carries.
    ps2Wire_.Expect({{{0xE6, 0x00, 0x02, 0x01, 0x00}, kNotebookReadAt120}});
    Bytes memory(5);
    ASSERT_EQ(ps2_->ReadMemory(0x120, memory), rc::kOk);
    EXPECT_EQ(memory, Bytes(kMemoryAt120.begin(), kMemoryAt120.begin() + 5));
    ps2Wire_.ExpectAllSent();
}

TEST_F(VantWireTest, Ps2WritesSixteenBytesWithSumAndCrc) {
    // After the 16 data bytes, 0x9C is the low byte of the sum of everything before it (E4 + 40 +
    // 00 + 0 + 1 + … + 15 = 0x19C), and a CRC follows. The answer 04 0E is one byte in nibbles,
    // low first, and decodes to E4, the command echoed.
    ps2Wire_.Expect({{{0xE4, 0x40, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                       0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x9C, 0x5D},
                      {0x04, 0x0E}}});
    Bytes data(16);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(ps2_->WriteMemory(0x4F, data), rc::kOk);
    ps2Wire_.ExpectAllSent();
}

TEST_F(VantWireTest, Ps2NotebookWritesEightBytesWithEveryByteInNibbles) {
    world_.options.NoteBookMode = true;
    // Sixteen bytes go out as two 8-byte writes at 0x40 and 0x48. Each address and each data byte
    // is split into nibbles, low first, so address 0x48 becomes 08 04 00 00 and data byte 0x0A
    // becomes 0A 00. Each answer, 05 0E, decodes to E5.
    ps2Wire_.Expect({{{0xE5, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00,
                       0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x01, 0x04, 0x07, 0x08},
                      {0x05, 0x0E}},
                     {{0xE5, 0x08, 0x04, 0x00, 0x00, 0x08, 0x00, 0x09, 0x00, 0x0A, 0x00, 0x0B, 0x00,
                       0x0C, 0x00, 0x0D, 0x00, 0x0E, 0x00, 0x0F, 0x00, 0x09, 0x08, 0x08, 0x06},
                      {0x05, 0x0E}}});
    Bytes data(16);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i);
    }
    EXPECT_EQ(ps2_->WriteMemory(0x40, data), rc::kOk);
    ps2Wire_.ExpectAllSent();
}

TEST_F(VantWireTest, Ps2IdentifyProbesWithANotebookReadThenAsksForTheRecord) {
    // The probe is a notebook-style read at address 0 (four zero nibbles); the identify request
    // goes out only after the probe has been answered.
    ps2Wire_.Expect(
        {{{0xE6, 0x00, 0x00, 0x00, 0x00}, kProbeAnswer}, {{0xE3, 0xA4, 0xAA}, kIdentifyAnswer}});
    TDeviceInfoList devices;
    ASSERT_EQ(ps2_->Detect(devices, ps2Placement_), rc::kOk);
    ASSERT_EQ(devices.Count(), 1u);
    const TDeviceInfo& device = devices.GetItem(0);
    EXPECT_EQ(device.DeviceCode, 12345);
    EXPECT_EQ(device.ModelLetters, "MD");
    EXPECT_EQ(device.ModelNumber, "0045");
    EXPECT_EQ(device.DeviceTypeId, 0x305);
    EXPECT_EQ(device.MemorySize, 0x10000);
    // The identify record carries no firmware version or data size, so both stay at -1.
    EXPECT_EQ(device.FirmwareMajor, -1);
    EXPECT_EQ(device.DataSize, -1);
    EXPECT_EQ(device.ProtocolLayer, ps2_);
    ps2Wire_.ExpectAllSent();
}

TEST_F(VantWireTest, Ps2ControlSendsTheDelayCodeAndModeBytesGoOutBare) {
    // F5 and FF get no answer. The delay code 2 travels as the last byte of E3 A4 02, and the
    // device answers that with the identify record.
    ps2Wire_.Expect({{{0xF5}, {}}, {{0xE3, 0xA4, 0x02}, kIdentifyAnswer}, {{0xFF}, {}}});
    EXPECT_EQ(ps2_->EnterProgramming(), rc::kOk);
    std::uint8_t code = 2;
    EXPECT_EQ(ps2_->Control(TVANT_PS2_ProtocolLayer::kSetDelay, std::span(&code, 1)), rc::kOk);
    EXPECT_EQ(ps2_->LeaveProgramming(), rc::kOk);
    ps2Wire_.ExpectAllSent();
    // An unknown control id is refused with kControlNotSupported. This is checked after
    // ExpectAllSent, so the test does not pin whether it puts anything on the wire.
    EXPECT_EQ(ps2_->Control(100, std::span(&code, 1)), rc::kControlNotSupported);
}

TEST_F(VantWireTest, Rs232IdentifyReadsTheRecordInItsOwnOrder) {
    // The same device code and type as the PS/2 record, but here the code comes low byte first as
    // 39 30 and the byte 05 comes before 0x18, the reverse of the PS/2 record.
    rs232Wire_.Expect({{{0xA4, 0x06}, {0xA4, 0x39, 0x30, 0x05, 0x18, 0x7E}}});
    TDeviceInfoList devices;
    ASSERT_EQ(rs232_->Detect(devices, serialPlacement_), rc::kOk);
    ASSERT_EQ(devices.Count(), 1u);
    const TDeviceInfo& device = devices.GetItem(0);
    EXPECT_EQ(device.DeviceCode, 0x3039);
    EXPECT_EQ(device.ModelLetters, "MD");
    EXPECT_EQ(device.ModelNumber, "0045");
    EXPECT_EQ(device.DeviceTypeId, 0x305);
    EXPECT_EQ(device.MemorySize, 0x10000);
    rs232Wire_.ExpectAllSent();
}

TEST_F(VantWireTest, Rs232MovesMemoryInSixteenByteBlocksWithCrcs) {
    // Each request ends in one check byte, and so does the read answer: A4, sixteen data bytes,
    // then its CRC. The write is acknowledged by A4 00.
    rs232Wire_.Expect({{{0xA4, 0x08, 0x00, 0x00, 0x25},
                        {0xA4, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A,
                         0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x3F}},
                       {{0xA4, 0x07, 0x10, 0x00, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
                         0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0x7D},
                        {0xA4, 0x00}}});
    Bytes memory(16);
    ASSERT_EQ(rs232_->ReadMemory(0x0F, memory), rc::kOk);
    EXPECT_EQ(memory, (Bytes{0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B,
                             0x3C, 0x3D, 0x3E, 0x3F}));
    Bytes data(16);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    EXPECT_EQ(rs232_->WriteMemory(0x10, data), rc::kOk);
    rs232Wire_.ExpectAllSent();
}

TEST_F(VantWireTest, Rs232SetsTheSpeedAndLeavesProgrammingModeButSendsNothingToEnterIt) {
    // EnterProgramming sends nothing, so the first bytes on the line are the speed command:
    // divisor 25 is 0x19, followed by a check byte. LeaveProgramming sends A4 05.
    rs232Wire_.Expect({{{0xA4, 0x0D, 0x19, 0x88}, {0xA4, 0x00}}, {{0xA4, 0x05}, {0xA4, 0x00}}});
    EXPECT_EQ(rs232_->EnterProgramming(), rc::kOk);
    std::uint8_t divisor = 25;
    EXPECT_EQ(rs232_->Control(TVANT_RS232_ProtocolLayer::kSetBaudDivisor, std::span(&divisor, 1)),
              rc::kOk);
    EXPECT_EQ(rs232_->LeaveProgramming(), rc::kOk);
    rs232Wire_.ExpectAllSent();
    std::uint8_t command = 0x08;
    TransportBuffer buffer{};
    std::size_t length = 0;
    // Neither first-generation protocol lets a caller send a raw command.
    EXPECT_EQ(rs232_->RawTransact(command, buffer, length), rc::kNotSupported);
    EXPECT_EQ(ps2_->RawTransact(command, buffer, length), rc::kNotSupported);
}

// One exchange of a transport with a device that answers as written (or not at all), and
// what the transport makes of it, within how much virtual time.
struct AnswerCase {
    std::string name;
    bool ps2;
    std::uint8_t command;
    Bytes data;
    Bytes request;
    std::vector<std::pair<std::int64_t, Bytes>> answer;  // bytes at milliseconds after it
    // The Transact result expected; status and answerData are compared only when it is kOk.
    int result;
    std::uint8_t status;  // the answer's command byte, when it is accepted
    Bytes answerData;
    // An upper bound on the virtual time Transact may take; the check allows 2 ms of slack over
    // it.
    std::int64_t withinMs;
};

TEST_F(VantWireTest, TransportsAcceptOnlyWholeWellFormedAnswersInTime) {
    const Bytes e2Read{0xE2, 0x20, 0x01, 0x03, 0x17};
    const Bytes rs232Read{0xA4, 0x08, 0x00, 0x00, 0x25};
    const Bytes rs232Memory{0xA4, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37,
                            0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x3F};
    const Bytes memoryData{0x20, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    // kReadAt120 split after 13 bytes, so that it arrives as two chunks with a pause between them.
    Bytes lateHalf(kReadAt120.begin() + 13, kReadAt120.end());
    Bytes firstHalf(kReadAt120.begin(), kReadAt120.begin() + 13);
    Bytes withMark = kReadAt120;
    // 0x11 lies outside the nibble codes 0x01 to 0x10, so it cannot be read as a nibble.
    withMark[5] = 0x11;
    // A key released amid the answer (the port driver keeps the keyboard's acknowledgements
    // to itself, but key codes reach the program).
    Bytes withKey = kReadAt120;
    // 0x9C is put into the answer as a byte that the port passes on to the program.
    withKey.insert(withKey.begin() + 7, 0x9C);
    Bytes badSum = kReadAt120;
    badSum[22] = 0x08;  // sum 68 instead of 67
    Bytes badCrc = rs232Memory;
    // Only the CRC byte of an otherwise valid RS232 answer is changed.
    badCrc.back() = 0x40;
    Bytes noise{0x00, 0x55};
    // Two stray bytes before the A4 prefix, which the RS232 transport has to skip.
    noise.insert(noise.end(), rs232Memory.begin(), rs232Memory.end());
    // The timings trace the PS/2 answer timeout: the rest of an answer that comes 119 ms after its
    // first part is accepted, one that comes 129 ms after it is rejected, and a missing answer is
    // given up within 125 ms. The write case sends 2 address bytes and 16 data bytes, all zero, so
    // its sum byte is E4 alone, and the answer 0E 0F decodes to status FE. RS232 answers lose the
    // A4 prefix and the CRC in answerData.
    const std::vector<AnswerCase> cases{
        {"Ps2WholeAnswer",
         true,
         0xE2,
         {0x20, 0x01},
         e2Read,
         {{1, kReadAt120}},
         rc::kOk,
         0xE2,
         memoryData,
         10},
        {"Ps2AnswerInTwoChunks",
         true,
         0xE2,
         {0x20, 0x01},
         e2Read,
         {{1, firstHalf}, {120, lateHalf}},
         rc::kOk,
         0xE2,
         memoryData,
         200},
        {"Ps2AnswerPausingTooLong",
         true,
         0xE2,
         {0x20, 0x01},
         e2Read,
         {{1, firstHalf}, {130, lateHalf}},
         rc::kBadAnswer,
         0,
         {},
         130},
        {"Ps2NoAnswer", true, 0xE2, {0x20, 0x01}, e2Read, {}, rc::kBadAnswer, 0, {}, 125},
        {"Ps2FrameMarkIsNoNibble",
         true,
         0xE2,
         {0x20, 0x01},
         e2Read,
         {{1, withMark}},
         rc::kBadAnswer,
         0,
         {},
         5},
        {"Ps2KeyCodeInsideTheAnswer",
         true,
         0xE2,
         {0x20, 0x01},
         e2Read,
         {{1, withKey}},
         rc::kBadAnswer,
         0,
         {},
         5},
        {"Ps2WrongSum", true, 0xE2, {0x20, 0x01}, e2Read, {{1, badSum}}, rc::kBadAnswer, 0, {}, 5},
        {"Ps2WriteStatusOnly",
         true,
         0xE4,
         Bytes(18, 0),
         {0xE4, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE4, 0xA0},
         {{1, {0x0E, 0x0F}}},
         rc::kOk,
         0xFE,
         {},
         5},
        {"Ps2UnknownCommand", true, 0xE7, {0x00}, {}, {}, rc::kCommandNotHandled, 0, {}, 0},
        {"Ps2ReadWithoutAddress", true, 0xE2, {}, {}, {}, rc::kCommandNotHandled, 0, {}, 0},
        {"Rs232WholeAnswer",
         false,
         0x08,
         {0x00, 0x00},
         rs232Read,
         {{1, rs232Memory}},
         rc::kOk,
         0,
         Bytes(rs232Memory.begin() + 1, rs232Memory.end() - 1),
         10},
        {"Rs232NoiseBeforeThePrefix",
         false,
         0x08,
         {0x00, 0x00},
         rs232Read,
         {{1, noise}},
         rc::kOk,
         0,
         Bytes(rs232Memory.begin() + 1, rs232Memory.end() - 1),
         10},
        {"Rs232WrongCrc",
         false,
         0x08,
         {0x00, 0x00},
         rs232Read,
         {{1, badCrc}},
         rc::kBadAnswer,
         0,
         {},
         10},
        {"Rs232ShortAnswer",
         false,
         0x08,
         {0x00, 0x00},
         rs232Read,
         {{1, {0xA4, 0x00}}},
         rc::kBadAnswer,
         0,
         {},
         130},
        {"Rs232SilentDeviceWithinTheTotalTime",
         false,
         0x06,
         {},
         {0xA4, 0x06},
         {{100, {0x00}},
          {200, {0x00}},
          {300, {0x00}},
          {400, {0x00}},
          {500, {0x00}},
          {600, {0x00}},
          {700, {0x00}},
          {800, {0x00}},
          {900, {0x00}},
          {1000, {0x00}},
          {1100, {0x00}},
          {1200, {0x00}},
          {1300, {0x00}},
          {1400, {0x00}},
          {1490, {0x00}}},
         rc::kBadAnswer,
         0,
         {},
         1500},
        {"Rs232UnknownCommand", false, 0x09, {}, {}, {}, rc::kCommandNotHandled, 0, {}, 0},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScriptedByteDevice& device = c.ps2 ? keyboard_ : serialDevice_;
        device.received.clear();
        // The hook is replaced for each case and answers only when the device has received exactly
        // that case's request, so a transport that sends anything else gets silence. Cases with an
        // empty request expect nothing on the wire.
        device.onHostWrote = [&](std::span<const std::uint8_t>, std::int64_t now) {
            if (device.received == c.request) {
                for (const auto& [after, bytes] : c.answer) {
                    device.SendAt(now + after, bytes);
                }
            }
        };
        // Virtual time is measured across Transact, whose waiting moves the clock; this is what
        // withinMs bounds.
        const std::int64_t start = world_.clock.NowMs();
        const int result = Transact(c.ps2 ? *ps2Transport_ : *rs232Transport_, c.command, c.data);
        EXPECT_EQ(result, c.result);
        EXPECT_LE(world_.clock.NowMs() - start, c.withinMs + 2);
        // The request is compared whatever the result, so even a rejected answer must follow the
        // exact request.
        EXPECT_EQ(device.received, c.request);
        if (result == rc::kOk) {
            EXPECT_EQ(answer_, c.answerData);
            EXPECT_EQ(status_, c.status);
        }
        // Whatever the device still sends is the next exchange's to purge.
        world_.clock.SleepMs(2000);
    }
}

TEST_F(VantWireTest, ReadAnswersMustEchoTheirCommand) {
    // The status of a notebook read where a normal read was asked: the answer is well formed
    // but not the device's answer to this request.
    ps2Wire_.Expect({{{0xE2, 0x20, 0x01, 0x03, 0x17}, kNotebookReadAt120}});
    Bytes memory(8);
    // kNotebookReadAt120 decodes to the status E6 while E2 was asked, so the read fails with
    // kDeviceError even though the answer is well formed.
    EXPECT_EQ(ps2_->ReadMemory(0x120, memory), rc::kDeviceError);
}

}  // namespace
}  // namespace zt
