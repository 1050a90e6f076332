/*
 * Tests the framing transport against a simulated sim::Vant2Device on every wire form that
 * FrameRig builds, and in most tests on every link kind as well. Each test builds a fresh rig,
 * sets faults or byte timing on the simulated device, and runs Transact or TransactRetry. It then
 * checks the returned code, the bytes written to the test link, the answer's status and data, and
 * the elapsed time against each wire's deadlines. A fault with remaining set to 1 hits only the
 * first exchange, so a second exchange on the same rig shows the link still works.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/errorcodes.h"
#include "frame_rig.h"
#include "sim/vant2_device.h"

namespace zt {
namespace {

using testing::FrameRig;
using testing::LinkKind;
using testing::Wire;
using Bytes = std::vector<std::uint8_t>;

// Command bytes sent to the simulated device; kReadMemory takes the request data that ReadAt0x100
// builds.
constexpr std::uint8_t kIdentify = 0x01;
constexpr std::uint8_t kListModules = 0x02;
constexpr std::uint8_t kEnterProgramming = 0x04;
constexpr std::uint8_t kReadMemory = 0x20;

// The data of a memory read: address 0x100, count.
Bytes ReadAt0x100(std::uint8_t count) {
    // The address comes first and the count last, so every memory read carries five data bytes;
    // the 2n + 7 check below counts on exactly five.
    return {0x00, 0x01, 0x00, 0x00, count};
}

// One expected request: the exact bytes the transport must write to the test link for a command
// sent without data.
struct RequestCase {
    Wire wire;
    std::uint8_t command;
    Bytes expected;
};

TEST(FrameTransportTest, RequestsCarryPrefixLengthCommandAndCrcInEachInterfacesForm) {
    // The length byte counts three bytes when a command has no data (0x03), and four once the
    // RS485 address is added. The notebook row is the PS/2 row's three bytes after the prefix,
    // each split low nibble first: 0x03 becomes 0x03 0x00, 0x01 becomes 0x01 0x00, and 0x8A
    // becomes 0x0A 0x08.
    const std::vector<RequestCase> cases{
        {Wire::Usb, kIdentify, {0xE2, 0x03, 0x01, 0x8A}},
        {Wire::Rs232, kListModules, {0xE2, 0x03, 0x02, 0x68}},
        {Wire::Ps2, kIdentify, {0xE2, 0x03, 0x01, 0x8A}},
        {Wire::UsbDisplay, kIdentify, {0x05, 0x03, 0x01, 0x8A}},
        {Wire::Rs232Display, kIdentify, {0x05, 0x03, 0x01, 0x8A}},
        // The bus address (5) stands between length and command and is counted.
        {Wire::Rs485, kIdentify, {0xE3, 0x04, 0x05, 0x01, 0xED}},
        // Every byte after the prefix as two nibbles, low first.
        {Wire::Ps2Notebook, kIdentify, {0xE3, 0x03, 0x00, 0x01, 0x00, 0x0A, 0x08}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(testing::WireName(c.wire));
        FrameRig rig(c.wire);
        EXPECT_EQ(rig.Transact(c.command), rc::kOk);
        // The test link must see the request as one single write on every wire form.
        ASSERT_EQ(rig.testLink->Writes().size(), 1u);
        EXPECT_EQ(rig.testLink->Writes()[0], c.expected);
        // The simulated device must also parse the frame back to the same command, so the check
        // covers decoding as well as the written bytes.
        ASSERT_FALSE(rig.device.Requests().empty()) << "the device read no request";
        EXPECT_EQ(rig.device.Requests().back().command, c.command);
    }
}

// Runs once for each route from testing::AllRoutes. On routes without a test link, testLink is
// null and the write-size check is skipped.
class FrameTransportWireTest : public ::testing::TestWithParam<testing::FrameRoute> {};

TEST_P(FrameTransportWireTest, CarriesRequestDataAndReturnsTheAnswersStatusAndData) {
    FrameRig rig(GetParam());
    // Sixteen different bytes, 0xA0 to 0xAF, so a shifted, repeated or lost byte in the answer
    // shows up.
    for (std::size_t i = 0; i < 16; ++i) {
        rig.device.Memory()[0x100 + i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    ASSERT_EQ(rig.Transact(kReadMemory, ReadAt0x100(16)), rc::kOk);
    EXPECT_EQ(rig.status, 0);
    EXPECT_EQ(rig.answer,
              Bytes(rig.device.Memory().begin() + 0x100, rig.device.Memory().begin() + 0x110));
    // Worked number: five data bytes plus length, command and CRC make eight bytes after the
    // prefix. These go out as 16 nibble bytes, and the prefix makes 17.
    if (rig.testLink != nullptr && GetParam().wire == Wire::Ps2Notebook) {
        // n data bytes make 2n + 7 bytes in the notebook form.
        ASSERT_FALSE(rig.testLink->Writes().empty());
        EXPECT_EQ(rig.testLink->Writes().back().size(), 2u * 5 + 7);
    }
    // Over USB this 6-byte answer comes in one 8-byte report: the padding is not data.
    ASSERT_EQ(rig.Transact(kReadMemory, ReadAt0x100(2)), rc::kOk);
    // Exactly two bytes come back: anything in the report past the answer's own length must be
    // dropped.
    EXPECT_EQ(rig.answer, (Bytes{0xA0, 0xA1}));
    // A refusal is an answer like any other: the status goes up, the protocol judges it.
    rig.device.faults.refuse = {kEnterProgramming};
    ASSERT_EQ(rig.Transact(kEnterProgramming), rc::kOk);
    EXPECT_EQ(rig.status, sim::Vant2Device::kRefused);
    EXPECT_TRUE(rig.answer.empty());
}

INSTANTIATE_TEST_SUITE_P(AllRoutes, FrameTransportWireTest,
                         ::testing::ValuesIn(testing::AllRoutes()), testing::RouteTestName);

// byteTimeMs spaces the device's answer bytes. elapsedMs is the shortest time the exchange may
// take, and DeadlineSlackMs is added on top as the upper bound.
struct TimingCase {
    const char* what;
    Wire wire;
    sim::WireFaults faults;
    int byteTimeMs;
    int expected;
    std::int64_t elapsedMs;
};

sim::WireFaults Silent() {
    sim::WireFaults faults;
    faults.silent = true;
    return faults;
}
sim::WireFaults StopsAfter(std::size_t bytes) {
    sim::WireFaults faults;
    faults.stopAfter = bytes;
    return faults;
}
sim::WireFaults Late(int ms) {
    sim::WireFaults faults;
    faults.lateMs = ms;
    return faults;
}

// Silent cases end at the first-byte deadline: 1500 ms on USB and RS232, 250 ms on PS/2. Stalled
// cases start answering at 1 ms, stop after three bytes, then wait out the gap deadline, giving 1
// + 1500 or 1 + 125. A USB answer late by 1400 ms arrives at 1401 and succeeds. One late by 1600
// ms is cut off at 1500 with kNoAnswer.
TEST(FrameTransportTest, NoAnswerAndAStalledAnswerEndAtTheirDeadlinesWithDifferentCodes) {
    // The device answers 1 ms after the request unless it is late.
    const std::vector<TimingCase> cases{
        {"silent USB", Wire::Usb, Silent(), 0, rc::kNoAnswer, 1500},
        {"silent RS232", Wire::Rs232, Silent(), 0, rc::kNoAnswer, 1500},
        {"silent PS/2", Wire::Ps2, Silent(), 0, rc::kNoAnswer, 250},
        {"stalled USB", Wire::Usb, StopsAfter(3), 0, rc::kAnswerIncomplete, 1 + 1500},
        {"stalled RS485", Wire::Rs485, StopsAfter(3), 0, rc::kAnswerIncomplete, 1 + 1500},
        {"stalled PS/2", Wire::Ps2, StopsAfter(3), 0, rc::kAnswerIncomplete, 1 + 125},
        {"late USB in time", Wire::Usb, Late(1400), 0, rc::kOk, 1401},
        {"late USB too late", Wire::Usb, Late(1600), 0, rc::kNoAnswer, 1500},
        {"late PS/2 in time", Wire::Ps2, Late(200), 0, rc::kOk, 201},
        {"late PS/2 too late", Wire::Ps2, Late(300), 0, rc::kNoAnswer, 250},
        // Never quiet for 1.5 s, but not complete within 3 s.
        {"trickling RS232", Wire::Rs232, {}, 1400, rc::kNoAnswer, 3000},
        // Gaps under 125 ms, but 36 scan bytes are not complete within 1.5 s.
        {"trickling PS/2", Wire::Ps2, {}, 100, rc::kNoAnswer, 1500},
    };
    for (const TimingCase& c : cases) {
        // Each case runs over every link kind, so real and test links must meet the same deadlines
        // and give the same codes.
        for (const LinkKind kind : testing::AllLinkKinds()) {
            FrameRig rig(c.wire, kind);
            SCOPED_TRACE(::testing::Message() << c.what << " over " << rig.Route());
            rig.faults() = c.faults;
            rig.timing().byteTimeMs = c.byteTimeMs;
            int result = -1;
            const std::int64_t elapsed =
                rig.Timed([&] { result = rig.Transact(kReadMemory, ReadAt0x100(16)); });
            EXPECT_GE(elapsed, c.elapsedMs);
            EXPECT_LE(elapsed, c.elapsedMs + rig.DeadlineSlackMs());
            EXPECT_EQ(result, c.expected);
        }
    }
}

TEST(FrameTransportTest, ASerialLinkWaitsForInputAndStillLetsTheUserInterfaceBreathe) {
    // A serial port can wait for input itself: the transport waits in steps that end at the
    // deadline and pumps events after each. The test link cannot, and is polled each
    // millisecond.
    for (const auto& [kind, pumps] : std::vector<std::pair<LinkKind, int>>{
             {LinkKind::Real, 1500 / zept::kMaxWaitMs}, {LinkKind::Test, 1500}}) {
        FrameRig rig(Wire::Rs232, kind);
        SCOPED_TRACE(::testing::Message() << rig.Route());
        rig.faults().silent = true;
        int result = -1;
        // An exact 1500, not a bound: the last wait step ends on the deadline itself.
        EXPECT_EQ(rig.Timed([&] { result = rig.Transact(kEnterProgramming); }), 1500);
        EXPECT_EQ(result, rc::kNoAnswer);
        EXPECT_EQ(rig.pump.calls, pumps);
    }
}

struct MalformedCase {
    const char* what;
    Wire wire;
    sim::WireFaults faults;
    int expected;
};

sim::WireFaults CutPayload(std::size_t bytes) {
    sim::WireFaults faults;
    faults.cutPayload = bytes;
    return faults;
}
sim::WireFaults BadCrc() {
    sim::WireFaults faults;
    faults.badCrc = true;
    return faults;
}
sim::WireFaults ForeignByte(std::size_t at, std::uint8_t byte) {
    sim::WireFaults faults;
    faults.foreignAt = at;
    faults.foreignByte = byte;
    return faults;
}

TEST(FrameTransportTest, MalformedAnswersAreRefusedWithTheirCodes) {
    // In this table only the PS/2 forms report kForeignByte; a stray byte inside a USB frame shows
    // up as a checksum error instead.
    const std::vector<MalformedCase> cases{
        {"USB frame without a command", Wire::Usb, CutPayload(0), rc::kAnswerTooShort},
        {"RS485 frame without a command", Wire::Rs485, CutPayload(0), rc::kAnswerTooShort},
        {"PS/2 answer of the CRC alone", Wire::Ps2, CutPayload(0), rc::kAnswerTooShort},
        {"USB CRC", Wire::Usb, BadCrc(), rc::kAnswerChecksum},
        {"display CRC", Wire::Rs232Display, BadCrc(), rc::kAnswerChecksum},
        {"RS485 CRC", Wire::Rs485, BadCrc(), rc::kAnswerChecksum},
        {"PS/2 CRC", Wire::Ps2, BadCrc(), rc::kAnswerChecksum},
        {"scan byte 0xF0 inside a PS/2 answer", Wire::Ps2, ForeignByte(3, 0xF0), rc::kForeignByte},
        {"scan byte 0x00 inside a PS/2 answer", Wire::Ps2Notebook, ForeignByte(2, 0x00),
         rc::kForeignByte},
        {"stray byte inside a USB frame", Wire::Usb, ForeignByte(3, 0x00), rc::kAnswerChecksum},
    };
    for (const MalformedCase& c : cases) {
        for (const LinkKind kind : testing::AllLinkKinds()) {
            FrameRig rig(c.wire, kind);
            SCOPED_TRACE(::testing::Message() << c.what << " over " << rig.Route());
            rig.faults() = c.faults;
            // remaining = 1 limits the fault to this first exchange, so the second Transact gets a
            // clean answer and shows the link recovered.
            rig.faults().remaining = 1;
            EXPECT_EQ(rig.Transact(kReadMemory, ReadAt0x100(4)), c.expected);
            if (rig.testLink != nullptr) {
                // Only a foreign scan byte makes the transport drain the keyboard port.
                EXPECT_EQ(rig.testLink->Drains(), c.expected == rc::kForeignByte ? 1 : 0);
            }
            // The link stays usable.
            EXPECT_EQ(rig.Transact(kReadMemory, ReadAt0x100(4)), rc::kOk);
        }
    }
}

TEST(FrameTransportTest, BytesBeforeTheAnswerDoNotDisturbIt) {
    struct Case {
        const char* what;
        Wire wire;
        Bytes preamble;
        bool acks;
    };
    const std::vector<Case> cases{
        // Scan bytes before the first mark are ignored, nibble bytes included.
        {"PS/2 acknowledgements", Wire::Ps2, {}, true},
        {"PS/2 scan bytes", Wire::Ps2Notebook, {0xFA, 0x05, 0x10, 0xF0}, false},
        // A report that does not open with the prefix is dropped whole.
        {"USB stale report", Wire::Usb, {0x00, 0xE2, 0x03}, false},
        {"RS232 noise", Wire::Rs232, {0x55}, false},
    };
    for (const Case& c : cases) {
        for (const LinkKind kind : testing::AllLinkKinds()) {
            FrameRig rig(c.wire, kind);
            SCOPED_TRACE(::testing::Message() << c.what << " over " << rig.Route());
            rig.faults().preamble = c.preamble;
            // Only PS/2 routes have an endpoint that can acknowledge every byte; on the other
            // routes ps2Endpoint is null and acks is not used.
            if (rig.ps2Endpoint) {
                rig.ps2Endpoint->ackEveryByte = c.acks;
            }
            rig.device.Memory()[0x100] = 0x5C;
            ASSERT_EQ(rig.Transact(kReadMemory, ReadAt0x100(1)), rc::kOk);
            EXPECT_EQ(rig.answer, (Bytes{0x5C}));
        }
    }
}

TEST(FrameTransportTest, AFloodingDeviceEndsTheExchangeInTimeAndLeavesTheLinkUsable) {
    struct Case {
        const char* what;
        Wire wire;
        std::size_t answerBytes;  // of the real answer, before the flood
        std::uint8_t floodByte;
        int expected;
        std::int64_t maxElapsedMs;  // a drain of the link comes on top
        bool drains;
    };
    const std::vector<Case> cases{
        // Chunks that cannot start an answer keep the line busy until the total deadline.
        {"USB reports of zeros", Wire::Usb, 0, 0x00, rc::kNoAnswer, 3000, false},
        {"RS232 zeros", Wire::Rs232, 0, 0x00, rc::kNoAnswer, 3000, false},
        // Prefix bytes make a frame whose length byte ends it.
        {"RS232 prefix bytes", Wire::Rs232, 0, 0xE2, rc::kAnswerChecksum, 3000, false},
        {"RS485 after a frame start", Wire::Rs485, 2, 0x00, rc::kAnswerChecksum, 3000, false},
        // Nibble bytes after the mark would overrun any answer.
        {"PS/2 nibbles", Wire::Ps2, 1, 0x05, rc::kForeignByte, 1500, true},
        {"PS/2 nibbles without a mark", Wire::Ps2, 0, 0x05, rc::kNoAnswer, 1500, false},
    };
    // maxElapsedMs is an upper bound only. The drain limit is added just for the case that ends in
    // kForeignByte, since only that case drains the port.
    constexpr int kFloodMs = 1200;
    for (const Case& c : cases) {
        for (const LinkKind kind : testing::AllLinkKinds()) {
            FrameRig rig(c.wire, kind);
            SCOPED_TRACE(::testing::Message() << c.what << " over " << rig.Route());
            rig.faults().stopAfter = c.answerBytes;
            rig.faults().floodByte = c.floodByte;
            rig.faults().floodMs = kFloodMs;
            rig.faults().remaining = 1;
            int result = -1;
            EXPECT_LE(rig.Timed([&] { result = rig.Transact(kEnterProgramming); }),
                      c.maxElapsedMs + (c.drains ? rig.DrainLimitMs() : 0) + rig.DeadlineSlackMs());
            EXPECT_EQ(result, c.expected);
            // Moves the rig's clock past the 1200 ms flood, so the flood is over before the next
            // exchange starts.
            rig.clock.Advance(kFloodMs);
            // The same command then succeeds with status 0, so neither the flood nor the drain
            // left bytes that spoil the next answer.
            EXPECT_EQ(rig.Transact(kEnterProgramming), rc::kOk);
            EXPECT_EQ(rig.status, 0);
        }
    }
}

TEST(FrameTransportTest, TransactRetryGetsThroughADeviceThatFailsOnce) {
    struct Case {
        Wire wire;
        sim::WireFaults faults;
        std::int64_t elapsedMs;
    };
    // Elapsed time is the failed first exchange plus the retry's 1 ms answer. A silent USB device
    // gives 1500 + 1. A bad RS485 CRC is caught as soon as the frame is in, giving 1 + 1. A PS/2
    // answer that stalls after four bytes gives 1 + 125 + 1.
    const std::vector<Case> cases{
        {Wire::Usb, Silent(), 1500 + 1},
        {Wire::Rs485, BadCrc(), 1 + 1},
        {Wire::Ps2, StopsAfter(4), 1 + 125 + 1},
    };
    for (const Case& c : cases) {
        for (const LinkKind kind : testing::AllLinkKinds()) {
            FrameRig rig(c.wire, kind);
            SCOPED_TRACE(::testing::Message() << rig.Route());
            rig.faults() = c.faults;
            rig.faults().remaining = 1;
            rig.device.Memory()[0x100] = 0x42;
            // One byte from 0x100. command, buffer and length are in-out arguments: afterwards
            // command holds the answer's status (0), length the data count (1), and buffer the
            // byte read.
            TransportBuffer buffer{0x00, 0x01, 0x00, 0x00, 0x01};
            std::size_t length = 5;
            std::uint8_t command = kReadMemory;
            int result = -1;
            const std::int64_t elapsed =
                rig.Timed([&] { result = rig.transport->TransactRetry(command, buffer, length); });
            EXPECT_GE(elapsed, c.elapsedMs);
            EXPECT_LE(elapsed, c.elapsedMs + rig.DeadlineSlackMs());
            EXPECT_EQ(result, rc::kOk);
            EXPECT_EQ(command, 0);
            EXPECT_EQ(length, 1u);
            EXPECT_EQ(buffer[0], 0x42);
            // Two requests in all: the failed one and exactly one retry.
            EXPECT_EQ(rig.device.Requests().size(), 2u);
        }
    }
}

TEST(FrameTransportTest, RefusesWithoutALinkAndRequestsThatNoFrameCanHold) {
    VirtualClock clock;
    NullPump pump;
    // A transport made with a null link refuses at once with kNoLinkLayer.
    TZEPT_USBRS232_TransportLayer unbound(nullptr, clock, pump);
    std::uint8_t command = kIdentify;
    TransportBuffer buffer{};
    std::size_t length = 0;
    EXPECT_EQ(unbound.Transact(command, buffer, length), rc::kNoLinkLayer);

    for (const Wire wire : {Wire::Usb, Wire::Ps2, Wire::Rs232Display, Wire::Rs485}) {
        SCOPED_TRACE(testing::WireName(wire));
        FrameRig rig(wire);
        // The length byte tops out at 0xFF, which is 255: 252 data bytes plus the three counted
        // bytes, or 251 on RS485, where the address is counted too.
        const std::size_t limit = wire == Wire::Rs485 ? 251 : 252;
        length = limit + 1;
        EXPECT_EQ(rig.transport->Transact(command, buffer, length), rc::kCommandNotHandled);
        // A request one byte too long is refused before anything is written.
        EXPECT_TRUE(rig.testLink->Writes().empty());
        // The largest request still goes out, with the length byte at its maximum.
        length = limit;
        rig.transport->Transact(command, buffer, length);
        ASSERT_EQ(rig.testLink->Writes().size(), 1u);
        EXPECT_EQ(rig.testLink->Writes()[0].at(1), 0xFF);
    }
}

}  // namespace
}  // namespace zt
