/*
 * Tests the PS/2 link layer, which reaches its device through the keyboard driver of a simulated
 * keyboard port. Open switches the driver to byte mode so the device's bytes reach the program,
 * and Close switches it back to pass mode so they reach the system. Writes go one byte at a time,
 * retrying a busy controller until kByteRetryMs and pausing after each byte in compatibility mode.
 * Drain waits for silence but never past kDrainLimitMs. Failures of the driver or the device map
 * to distinct result codes.
 */
#include "comm/links/ll_ps2.h"

#include <gtest/gtest.h>

#include "base/errorcodes.h"
#include "comm/placement.h"
#include "drivers/kbd_interface.h"
#include "link_fixture.h"
#include "scripted_devices.h"
#include "sim/sim_kbd_driver.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

class Ps2LinkTest : public ::testing::Test {
  protected:
    // The driver is created from port_ at call time, so port_ settings such as driverInstalled
    // must be made before MakeLink.
    TPS2_LinkLayer MakeLink() { return TPS2_LinkLayer(world_.Services(), port_.CreateDriver()); }
    // Reads once into a 256-byte buffer and keeps only the got bytes that Read reported.
    Bytes ReadAll(TPS2_LinkLayer& link) {
        std::array<std::uint8_t, 256> buffer{};
        std::size_t got = 0;
        EXPECT_EQ(link.Read(buffer, got), rc::kOk);
        return Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    }

    // Declaration order matters: world_ is built before port_, whose constructor takes
    // world_.clock.
    testing::LinkWorld world_;
    testing::ScriptedByteDevice device_;
    sim::SimulatedKeyboardPort port_{world_.clock, &device_};
    TPS2DevicePlacement placement_;
};

TEST_F(Ps2LinkTest, WithoutTheDriverTheLinkExistsButEveryUseAnswersDriverNotOpen) {
    port_.driverInstalled = false;
    TPS2_LinkLayer link = MakeLink();
    EXPECT_FALSE(link.IsReady());
    EXPECT_EQ(link.Initialize(), rc::kDriverMissing);
    EXPECT_EQ(link.Open(placement_), rc::kDriverNotOpen);
    EXPECT_EQ(link.Write(Bytes{1}), rc::kDriverNotOpen);
    std::array<std::uint8_t, 8> buffer{};
    // got starts at 1 to show that a failed Read resets it to 0.
    std::size_t got = 1;
    EXPECT_EQ(link.Read(buffer, got), rc::kDriverNotOpen);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(link.Purge(), rc::kDriverNotOpen);
    EXPECT_EQ(link.Close(), rc::kDriverNotOpen);
    link.Drain();
    // Drain returns at once without a driver: no virtual time passes and nothing reaches the port.
    EXPECT_EQ(world_.clock.NowMs(), 0);
    EXPECT_TRUE(port_.written.empty());
}

TEST_F(Ps2LinkTest, WhileOpenTheKeyboardsBytesComeToTheProgramAndCloseGivesThemBack) {
    TPS2_LinkLayer link = MakeLink();
    ASSERT_TRUE(link.IsReady());
    TDevicePlacementList placements;
    ASSERT_EQ(link.EnumeratePlacements(placements), rc::kOk);
    ASSERT_EQ(placements.Count(), 1u);
    EXPECT_NE(dynamic_cast<TPS2DevicePlacement*>(&placements.GetItem(0)), nullptr);

    ASSERT_EQ(link.Open(placement_), rc::kOk);
    EXPECT_EQ(port_.Mode(), kbd::KBD_MODE_BYTES);
    device_.onHostWrote = [this](std::span<const std::uint8_t>, std::int64_t now) {
        // Write sends the bytes one by one, so two written bytes make the device answer twice, and
        // ReadAll sees the three bytes twice, six in all.
        device_.SendAt(now + 2, {0x11, 0x10, 0x11});
    };
    ASSERT_EQ(link.Write(Bytes{0xE2, 0x03}), rc::kOk);
    EXPECT_EQ(port_.written, (Bytes{0xE2, 0x03}));
    world_.clock.Advance(5);
    EXPECT_EQ(ReadAll(link), (Bytes{0x11, 0x10, 0x11, 0x11, 0x10, 0x11}));
    // In byte mode nothing reaches the system.
    EXPECT_TRUE(port_.reachedSystem.empty());

    device_.SendAt(world_.clock.NowMs() + 1, {0x1E});  // still captured: drained by Close
    ASSERT_EQ(link.Close(), rc::kOk);
    EXPECT_EQ(port_.Mode(), kbd::KBD_MODE_PASS);
    // After Close the driver is in pass mode, so this byte is meant for the system, not the
    // program.
    device_.SendAt(world_.clock.NowMs() + 1, {0x9E});
    world_.clock.Advance(1);
    std::size_t returned = 0;
    port_.Control(kbd::IOCTL_KBD_READ_BYTES, {}, {}, returned);  // lets the driver see it
    EXPECT_EQ(port_.reachedSystem, (Bytes{0x9E}));
}

TEST_F(Ps2LinkTest, AByteRefusedForMoreThan100MsEndsTheWriteAfterTheBytesBeforeIt) {
    TPS2_LinkLayer link = MakeLink();
    ASSERT_EQ(link.Open(placement_), rc::kOk);
    // The controller stays busy after the second byte.
    device_.onHostWrote = [this](std::span<const std::uint8_t>, std::int64_t) {
        // received holds the bytes the device has taken so far. Once the second byte arrives the
        // controller stays busy forever, so the third byte is retried until the limit and the
        // fourth is never sent.
        if (device_.received.size() == 2) {
            port_.controllerBusyUntil = sim::SimulatedKeyboardPort::kForever;
        }
    };
    EXPECT_EQ(link.Write(Bytes{1, 2, 3, 4}), rc::kTransferFailed);
    EXPECT_EQ(port_.written, (Bytes{1, 2}));
    // The write gives up just after kByteRetryMs, within 2 ms of it.
    EXPECT_GT(world_.clock.NowMs(), TPS2_LinkLayer::kByteRetryMs);
    EXPECT_LE(world_.clock.NowMs(), TPS2_LinkLayer::kByteRetryMs + 2);
}

TEST_F(Ps2LinkTest, AByteRefusedForAWhileIsRetriedUntilTheControllerTakesIt) {
    TPS2_LinkLayer link = MakeLink();
    ASSERT_EQ(link.Open(placement_), rc::kOk);
    // The controller refuses bytes until 60 ms. The first byte is retried until then, and the
    // second is taken at once, so the clock ends at exactly 60.
    port_.controllerBusyUntil = 60;
    EXPECT_EQ(link.Write(Bytes{7, 8}), rc::kOk);
    EXPECT_EQ(port_.written, (Bytes{7, 8}));
    EXPECT_EQ(world_.clock.NowMs(), 60);
}

TEST_F(Ps2LinkTest, SafeModePausesFiveMillisecondsAfterEveryByte) {
    world_.options.PS2Compatibility = true;
    TPS2_LinkLayer link = MakeLink();
    ASSERT_EQ(link.Open(placement_), rc::kOk);
    EXPECT_EQ(link.Write(Bytes{1, 2, 3}), rc::kOk);
    // Three bytes with a 5 ms pause after each byte, the last included, end at 15 ms.
    EXPECT_EQ(world_.clock.NowMs(), 15);
}

TEST_F(Ps2LinkTest, DrainEndsOnlyAfter150MsOfSilenceAndThenEmptiesTheRing) {
    TPS2_LinkLayer link = MakeLink();
    ASSERT_EQ(link.Open(placement_), rc::kOk);
    // Ten bytes arrive 100 ms apart, the last at 1000 ms. Each gap is shorter than the silence
    // Drain waits for, so Drain ends kDrainSilenceMs after the last byte.
    for (int at = 100; at <= 1000; at += 100) {
        device_.SendAt(at, {0x55});
    }
    link.Drain();
    EXPECT_EQ(world_.clock.NowMs(), 1000 + TPS2_LinkLayer::kDrainSilenceMs);
    // The bytes that arrived during the wait are discarded, not left pending.
    EXPECT_EQ(port_.Pending(), 0u);
}

TEST_F(Ps2LinkTest, DrainGivesUpOnADeviceThatNeverFallsSilent) {
    TPS2_LinkLayer link = MakeLink();
    ASSERT_EQ(link.Open(placement_), rc::kOk);
    // A byte every 50 ms for 10 s is never silent long enough, so Drain stops at kDrainLimitMs
    // counted from time 0.
    for (int at = 0; at < 10000; at += 50) {
        device_.SendAt(at, {0x55});
    }
    link.Drain();
    EXPECT_EQ(world_.clock.NowMs(), TPS2_LinkLayer::kDrainLimitMs);
}

TEST_F(Ps2LinkTest, FailedDriverRequestsAnswerRequestFailedAndTransferFailed) {
    TPS2_LinkLayer link = MakeLink();
    ASSERT_EQ(link.Open(placement_), rc::kOk);
    // The device is pulled at 10 ms. Read, Purge and Close then answer kDriverRequestFailed, but
    // Write answers kTransferFailed.
    port_.pulledAt = 10;
    world_.clock.Advance(10);
    std::array<std::uint8_t, 8> buffer{};
    std::size_t got = 0;
    EXPECT_EQ(link.Read(buffer, got), rc::kDriverRequestFailed);
    EXPECT_EQ(link.Purge(), rc::kDriverRequestFailed);
    EXPECT_EQ(link.Write(Bytes{1}), rc::kTransferFailed);
    EXPECT_EQ(link.Close(), rc::kDriverRequestFailed);
}

}  // namespace
}  // namespace zt
