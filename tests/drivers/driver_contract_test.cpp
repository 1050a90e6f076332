// The keyboard-port driver interface as both drivers answer it: the same control codes, the
// same capture modes, ring and packet rules, each with its own error numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "driver_rigs.h"
#include "drivers/kernel/ntstatus.h"
#include "drivers/kov9x/win32_errors.h"

namespace zt {
namespace {

using testing::Bytes;
using testing::ControlAnswer;
using testing::Flavour;

// The packet mark: in mode zero it reaches the system like any other byte, and in packet mode it
// opens and closes packets and is never part of a payload.
constexpr std::uint8_t kMark = kbd::kPacketMark;

// Key bytes that both keyboard paths carry as they are: plain make codes without prefix,
// acknowledgement or the long-message request code.
Bytes Keys(std::size_t count) {
    // Byte i is 0x20 plus i modulo 0x30, so the values run from 0x20 to 0x4F and repeat: i = 0
    // gives 0x20, i = 47 gives 0x4F, and i = 48 gives 0x20 again.
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(0x20 + i % 0x30);
    }
    return bytes;
}

Bytes Repeat(std::uint8_t byte, std::size_t count) {
    return Bytes(count, byte);
}

// Concatenates the parts in order; Join({{kMark}, Repeat(1, 253), {kMark}}) gives 255 bytes, with
// a mark first and last.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Parameterised by flavour, so every test here runs once against each driver's rig.
class DriverContractTest : public ::testing::TestWithParam<Flavour> {
  protected:
    // r_ binds to the rig that rig_ owns; this works only because rig_ is declared first, and
    // members are built in declaration order.
    DriverContractTest() : rig_(testing::MakeRig(GetParam())), r_(*rig_) {}
    bool Win9x() const { return GetParam() == Flavour::Win9x; }
    // The flavour's own code for a situation.
    std::uint32_t Native(std::uint32_t win9x, std::uint32_t nt) const {
        return Win9x() ? win9x : nt;
    }

    std::unique_ptr<testing::DriverRig> rig_;
    testing::DriverRig& r_;
};

TEST_P(DriverContractTest, ControlCodesCheckTheirBuffersAndAnswerInTheDriversOwnCodes) {
    using namespace kov9x;
    using namespace kernel;
    // One request: its code, input and output size, the native answer each flavour must give, and
    // the common status both must translate to.
    struct Case {
        const char* what;
        std::uint32_t code;
        Bytes input;
        std::size_t outputSize;
        std::uint32_t win9x;
        std::uint32_t nt;
        DriverStatus seen;  // as the program sees it
    };
    const std::vector<Case> cases{
        {"write with an empty input",
         kbd::IOCTL_KBD_WRITE_BYTE,
         {},
         0,
         kErrorInvalidParameter,
         kStatusInvalidParameter,
         DriverStatus::InvalidParameter},
        {"get mode into 3 bytes",
         kbd::IOCTL_KBD_GET_MODE,
         {},
         3,
         kErrorInvalidFunction,
         kStatusInvalidParameter,
         DriverStatus::InvalidParameter},
        {"get version into 3 bytes",
         kbd::IOCTL_KBD_GET_VERSION,
         {},
         3,
         kErrorInvalidFunction,
         kStatusInvalidParameter,
         DriverStatus::InvalidParameter},
        {"set mode from 3 bytes",
         kbd::IOCTL_KBD_SET_MODE,
         {1, 0, 0},
         0,
         kErrorInvalidFunction,
         kStatusInvalidParameter,
         DriverStatus::InvalidParameter},
        {"an unknown code",
         0xB0004,
         {},
         16,
         kErrorCallNotImplemented,
         kStatusNotImplemented,
         DriverStatus::NotImplemented},
        {"a code of another device type",
         0x220008,
         {1},
         0,
         kErrorCallNotImplemented,
         kStatusNotImplemented,
         DriverStatus::NotImplemented},
        {"read bytes with nothing pending",
         kbd::IOCTL_KBD_READ_BYTES,
         {},
         16,
         kErrorSuccess,
         kStatusSuccess,
         DriverStatus::Ok},
        {"read packet with none complete",
         kbd::IOCTL_KBD_READ_PACKET,
         {},
         16,
         kErrorSuccess,
         kStatusSuccess,
         DriverStatus::Ok},
    };
    // For every case the native code must be the flavour's own, its translation must match, and no
    // output may come back, even from the two successful reads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ControlAnswer answer = r_.Control(c.code, c.input, c.outputSize);
        EXPECT_EQ(answer.native, Native(c.win9x, c.nt));
        EXPECT_EQ(r_.Status(answer.native), c.seen);
        EXPECT_TRUE(answer.output.empty());
    }
    // None of the failed requests reached the controller, and the rejected 3-byte set mode left
    // the mode at its starting value, pass.
    EXPECT_TRUE(r_.controller.written.empty());
    EXPECT_EQ(r_.Mode(), kbd::KBD_MODE_PASS);
}

TEST_P(DriverContractTest, VersionAndModeComeAsFourBytes) {
    const ControlAnswer version = r_.Control(kbd::IOCTL_KBD_GET_VERSION, {}, 8);
    EXPECT_EQ(version.native, 0u);
    ASSERT_EQ(version.output.size(), 4u);
    EXPECT_EQ(kbd::ReadU32(version.output),
              Win9x() ? kbd::kWin9xDriverVersion : kbd::kNtDriverVersion);
    ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_PACKET).native, 0u);
    // The mode comes back low byte first, so packet mode reads as {2, 0, 0, 0}.
    EXPECT_EQ(r_.Control(kbd::IOCTL_KBD_GET_MODE, {}, 4).output, (Bytes{2, 0, 0, 0}));
}

TEST_P(DriverContractTest, AModeAboveTwoLeavesTheModeAsItWas) {
    // Bytes mode is set first so that a rejected value falling back to the starting pass mode
    // would show.
    ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_BYTES).native, 0u);
    for (const std::uint32_t mode : {3U, 5U, 100U, 101U, 0xFFFFFFFFU}) {
        SCOPED_TRACE(mode);
        const ControlAnswer answer = r_.SetMode(mode);
        // Win9x refuses these values with invalid parameter while NT answers success; in both the
        // mode stays as it was.
        EXPECT_EQ(answer.native, Native(kov9x::kErrorInvalidParameter, kernel::kStatusSuccess));
        EXPECT_EQ(r_.Mode(), kbd::KBD_MODE_BYTES);
    }
}

TEST_P(DriverContractTest, WriteByteGoesToTheControllerOnlyWhenItIsReady) {
    ASSERT_EQ(r_.Control(kbd::IOCTL_KBD_WRITE_BYTE, {0xE2, 0x99}, 0).native, 0u);
    EXPECT_EQ(r_.controller.written, (Bytes{0xE2}));  // the first input byte only

    r_.controller.busyUntil = 50;  // the controller still holds the last byte
    const ControlAnswer busy = r_.Control(kbd::IOCTL_KBD_WRITE_BYTE, {0x03}, 0);
    // While the controller is busy, each flavour answers with its own not-ready code, and both
    // translate to NotReady.
    EXPECT_EQ(busy.native, Native(kov9x::kErrorNotReady, kernel::kStatusDeviceNotReady));
    EXPECT_EQ(r_.Status(busy.native), DriverStatus::NotReady);
    // Once the clock moves on by 50 the controller is ready, and the same write goes through
    // exactly once.
    r_.clock.Advance(50);
    ASSERT_EQ(r_.Control(kbd::IOCTL_KBD_WRITE_BYTE, {0x03}, 0).native, 0u);
    EXPECT_EQ(r_.controller.written, (Bytes{0xE2, 0x03}));
}

TEST_P(DriverContractTest, ModeOneHoldsAtMost255BytesAndNoneReachTheSystem) {
    ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_BYTES).native, 0u);
    // 300 bytes go into a ring of 255: bytes 0 to 254 are kept and the last 45 are dropped.
    const Bytes sent = Keys(300);
    r_.KeyboardSends(sent);
    EXPECT_TRUE(r_.reachedSystem.empty());
    // A small read takes the oldest, the rest follow in order.
    EXPECT_EQ(r_.ReadBytes(200), Bytes(sent.begin(), sent.begin() + 200));
    const Bytes more = Keys(100);
    r_.KeyboardSends(more);  // the ring wraps
    // After the read of 200, bytes 200 to 254 remain (55); the 100 new ones make 155, which fits,
    // so one full read returns them all in order.
    Bytes expected(sent.begin() + 200, sent.begin() + 255);
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(r_.ReadBytes(), expected);
    EXPECT_TRUE(r_.ReadBytes().empty());
}

TEST_P(DriverContractTest, ModeZeroPassesEveryByteIncludingThePacketMark) {
    // No SetMode here: the rig starts in pass mode, as the first test checks.
    r_.KeyboardSends({0x1E, kMark, 0x9E});
    EXPECT_EQ(r_.reachedSystem, (Bytes{0x1E, kMark, 0x9E}));
    EXPECT_TRUE(r_.ReadBytes().empty());
}

TEST_P(DriverContractTest, SetModeClearsTheRingAndThePacket) {
    ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_BYTES).native, 0u);
    r_.KeyboardSends(Keys(10));
    // Switching to packet mode drops the ten bytes captured in bytes mode.
    ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_PACKET).native, 0u);
    EXPECT_TRUE(r_.ReadBytes().empty());
    r_.KeyboardSends({kMark, 1, 2, 3, 4, kMark});
    // Setting the same mode again still drops a completed, unread packet.
    ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_PACKET).native, 0u);
    EXPECT_TRUE(r_.Control(kbd::IOCTL_KBD_READ_PACKET, {}, 256).output.empty());
}

TEST_P(DriverContractTest, PacketRules) {
    struct Case {
        const char* what;
        Bytes sent;
        Bytes payload;  // of the packet that completed; empty when none did
    };
    // The last three cases trace the 255-byte limit. A mark, 253 ones and a mark make 255 stored
    // bytes and close a 253-byte payload. A mark and 254 ones are 255 bytes with no closing mark,
    // so the 256th byte ends that packet. A mark there opens the next packet; any other byte (9)
    // drops it, and the bytes up to the next mark are ignored.
    const std::vector<Case> cases{
        {"bytes before the first mark are ignored", {5, 6, kMark, 1, 2, 3, 4, kMark}, {1, 2, 3, 4}},
        {"a short packet restarts at its closing mark",
         {kMark, 1, 2, 3, kMark, 4, 5, 6, 7, kMark},
         {4, 5, 6, 7}},
        {"two marks in a row", {kMark, kMark, 8, 9, 10, 11, kMark}, {8, 9, 10, 11}},
        {"bytes after a complete packet are ignored",
         {kMark, 1, 2, 3, 4, kMark, kMark, 5, 6, 7, 8, kMark},
         {1, 2, 3, 4}},
        {"an unclosed packet is not complete", {kMark, 1, 2, 3, 4, 5}, {}},
        {"255 stored bytes close a packet", Join({{kMark}, Repeat(1, 253), {kMark}}),
         Repeat(1, 253)},
        {"a 256th byte that is a mark starts a new packet",
         Join({{kMark}, Repeat(1, 254), {kMark, 2, 3, 4, 5, kMark}}),
         {2, 3, 4, 5}},
        {"after another 256th byte the next mark starts",
         Join({{kMark}, Repeat(1, 254), {9, 6, 7, 8, 9, kMark, 2, 3, 4, 5, kMark}}),
         {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting packet mode before each case clears whatever the previous case left, so the
        // cases stay independent.
        ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_PACKET).native, 0u);
        r_.KeyboardSends(c.sent);
        // In packet mode nothing reaches the system, and the byte ring stays empty.
        EXPECT_TRUE(r_.reachedSystem.empty());
        EXPECT_TRUE(r_.ReadBytes().empty());
        // A 256-byte buffer fits the largest payload here, which is 253 bytes.
        const ControlAnswer answer = r_.Control(kbd::IOCTL_KBD_READ_PACKET, {}, 256);
        EXPECT_EQ(answer.native, 0u);
        EXPECT_EQ(answer.output, c.payload);
    }
}

TEST_P(DriverContractTest, ReadPacketIntoASmallerBufferFailsAndKeepsThePacket) {
    ASSERT_EQ(r_.SetMode(kbd::KBD_MODE_PACKET).native, 0u);
    r_.KeyboardSends({kMark, 4, 5, 6, 7, kMark});
    // A 3-byte buffer is too small for the 4-byte payload, so both flavours answer invalid
    // parameter and return nothing.
    const ControlAnswer tooSmall = r_.Control(kbd::IOCTL_KBD_READ_PACKET, {}, 3);
    EXPECT_EQ(tooSmall.native,
              Native(kov9x::kErrorInvalidParameter, kernel::kStatusInvalidParameter));
    EXPECT_TRUE(tooSmall.output.empty());
    // The packet survived the failed read, and 4 bytes, exactly its size, are enough.
    EXPECT_EQ(r_.Control(kbd::IOCTL_KBD_READ_PACKET, {}, 4).output, (Bytes{4, 5, 6, 7}));
    // Read once: the next mark starts a new packet.
    EXPECT_TRUE(r_.Control(kbd::IOCTL_KBD_READ_PACKET, {}, 4).output.empty());
    r_.KeyboardSends({kMark, 1, 2, 3, 4, kMark});
    EXPECT_EQ(r_.Control(kbd::IOCTL_KBD_READ_PACKET, {}, 4).output, (Bytes{1, 2, 3, 4}));
}

// Runs the suite for both flavours; FlavourName gives each run its Win9x or Nt suffix.
INSTANTIATE_TEST_SUITE_P(BothDrivers, DriverContractTest,
                         ::testing::Values(Flavour::Win9x, Flavour::Nt), testing::FlavourName);

}  // namespace
}  // namespace zt
