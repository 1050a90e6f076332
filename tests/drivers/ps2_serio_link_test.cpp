// The PS/2 link on Linux: the link layer over the keyboard-port driver that drives the
// privileged helper and the raw serio port, against a simulated port that behaves like the
// kernel's (small queue, waiting writes, revocation), in virtual time.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "../comm/link_fixture.h"
#include "../comm/scripted_devices.h"
#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/frames/pl_zept.h"
#include "comm/frames/tl_zept.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/tl_vant.h"
#include "comm/links/ll_ps2.h"
#include "comm/pl_template.h"
#include "comm/placement.h"
#include "drivers/linux/serio_port_driver.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_serio_port.h"
#include "sim/vant2_device.h"
#include "sim/vant_device.h"
#include "sim/vant_endpoints.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kAck = 0xFA;

// The link, its driver and the simulated port, with the device the test puts on the port.
class SerioLinkRig {
  public:
    explicit SerioLinkRig(sim::ByteEndpoint* device) : port(world.clock, device) {}

    // The link as start-up creates it: the driver is opened then.
    TPS2_LinkLayer& Link() {
        if (!link_) {
            auto driver = std::make_unique<SerioKeyboardPortDriver>(
                world.clock, port.CreateHelper(), SerioKeyboardPortDriver::Settings{});
            driver_ = driver.get();
            link_ = std::make_unique<TPS2_LinkLayer>(world.Services(), std::move(driver));
        }
        return *link_;
    }
    // Lets time pass with nothing asked of the driver (the reader thread's part in the
    // program).
    void Idle(int ms) {
        world.clock.Advance(ms);
        driver_->Service();
    }
    Bytes ReadAll() {
        std::array<std::uint8_t, 256> buffer{};
        std::size_t got = 0;
        EXPECT_EQ(Link().Read(buffer, got), rc::kOk);
        return Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
    }

    testing::LinkWorld world;
    sim::SimulatedSerioPort port;
    TPS2DevicePlacement placement;

  private:
    SerioKeyboardPortDriver* driver_ = nullptr;
    std::unique_ptr<TPS2_LinkLayer> link_;
};

// A first-generation keyboard as raw bytes of its wire format: it acknowledges every byte
// the controller writes to it, as keyboards acknowledge commands, and answers the identify
// read (0xE6 with four address nibbles) with 13 bytes in 26 nibble scan codes, low nibble
// first, 16 standing for 0.
class FirstGenerationKeyboard {
  public:
    static constexpr std::uint8_t kReadNotebook = 0xE6;
    static constexpr std::uint8_t kEnterProgramming = 0xF5;

    FirstGenerationKeyboard() {
        device.onHostWrote = [this](std::span<const std::uint8_t> bytes, std::int64_t now) {
            for (const std::uint8_t byte : bytes) {
                device.SendAt(now + 1, {kAck});
                request.push_back(byte);
            }
            if (request.size() == 5 && request[0] == kReadNotebook) {
                device.SendAt(now + 2, AnswerNibbles());
                request.clear();
            } else if (request.size() == 1 && request[0] == kEnterProgramming) {
                request.clear();
            }
        };
    }

    static Bytes Answer() { return {0xE6, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x37, 0xA5}; }
    static Bytes AnswerNibbles() {
        Bytes nibbles;
        for (const std::uint8_t byte : Answer()) {
            for (const int nibble : {byte & 0x0F, byte >> 4}) {
                nibbles.push_back(static_cast<std::uint8_t>(nibble == 0 ? 16 : nibble));
            }
        }
        return nibbles;
    }

    testing::ScriptedByteDevice device;
    Bytes request;
};

// A search as the program runs it (the link opened for the placement, the protocol asks the
// device who it is), then an upload's session on the device found: programming mode, the
// data written and read back. Gives the code of the device found.
std::int32_t SearchThenWriteAndReadBack(TAbstractProtocolLayer& protocol, TPS2_LinkLayer& link,
                                        const TPS2DevicePlacement& placement, std::uint32_t address,
                                        const Bytes& data) {
    TDeviceInfoList devices;
    EXPECT_EQ(link.Open(placement), rc::kOk);
    EXPECT_EQ(protocol.Detect(devices, placement), rc::kOk);
    EXPECT_EQ(link.Close(), rc::kOk);
    if (devices.Count() != 1) {
        ADD_FAILURE() << devices.Count() << " devices found";
        return -1;
    }
    EXPECT_EQ(protocol.Open(placement), rc::kOk);
    EXPECT_EQ(protocol.EnterProgramming(), rc::kOk);
    EXPECT_EQ(protocol.WriteMemory(address, data), rc::kOk);
    Bytes back(data.size());
    EXPECT_EQ(protocol.ReadMemory(address, back), rc::kOk);
    EXPECT_EQ(back, data);
    EXPECT_EQ(protocol.LeaveProgramming(), rc::kOk);
    EXPECT_EQ(protocol.Close(), rc::kOk);
    return devices.GetItem(0).DeviceCode;
}

// A port with a device whose bytes the test schedules, the link open on it.
class Ps2SerioLinkTest : public ::testing::Test {
  protected:
    Ps2SerioLinkTest() : link_(rig_.Link()) {}
    void SetUp() override { ASSERT_EQ(link_.Open(rig_.placement), rc::kOk); }
    void TearDown() override { EXPECT_EQ(link_.Close(), rc::kOk); }

    testing::ScriptedByteDevice device_;
    SerioLinkRig rig_{&device_};
    TPS2_LinkLayer& link_;
};

TEST(Ps2SerioLinkSetupTest, WithoutTheHelperOrThePortTheLinkIsNotReady) {
    for (const bool installed : {false, true}) {
        testing::ScriptedByteDevice device;
        SerioLinkRig rig(&device);
        rig.port.helperInstalled = installed;
        rig.port.portPresent = !installed;
        TPS2_LinkLayer& link = rig.Link();
        EXPECT_FALSE(link.IsReady());
        EXPECT_EQ(link.Initialize(), rc::kDriverMissing);
        EXPECT_EQ(link.Open(rig.placement), rc::kDriverNotOpen);
        EXPECT_FALSE(rig.port.helperStarted);
    }
}

TEST(Ps2SerioLinkSetupTest, AFirstGenerationExchangeSeesTheAnswerWithoutTheAcknowledgements) {
    FirstGenerationKeyboard keyboard;
    SerioLinkRig rig(&keyboard.device);
    TPS2_LinkLayer& link = rig.Link();
    ASSERT_TRUE(link.IsReady());
    EXPECT_TRUE(link.OpenNeedsAuthorization());

    ASSERT_EQ(link.Open(rig.placement), rc::kOk);
    EXPECT_TRUE(rig.port.Bound());
    EXPECT_FALSE(link.OpenNeedsAuthorization());
    ASSERT_EQ(link.Write(Bytes{0xE6, 0, 0, 0, 0}), rc::kOk);
    rig.world.clock.Advance(5);
    EXPECT_EQ(rig.ReadAll(), FirstGenerationKeyboard::AnswerNibbles());
    ASSERT_EQ(link.Write(Bytes{FirstGenerationKeyboard::kEnterProgramming}), rc::kOk);
    rig.world.clock.Advance(5);
    EXPECT_TRUE(rig.ReadAll().empty());
    EXPECT_EQ(rig.port.written, (Bytes{0xE6, 0, 0, 0, 0, 0xF5}));
    ASSERT_EQ(link.Close(), rc::kOk);
    EXPECT_TRUE(rig.port.reachedSystem.empty());
}

TEST(Ps2SerioLinkSetupTest, AFirstGenerationSearchAndSessionThroughItsProtocol) {
    sim::VantDevice keyboard;
    sim::VantPs2Endpoint endpoint(keyboard);  // acknowledges the programming-mode bytes
    SerioLinkRig rig(&endpoint);
    TPS2_LinkLayer& link = rig.Link();
    NullPump pump;
    TVANT_PS2_TransportLayer transport(&link, rig.world.clock, pump);
    TVANT_PS2_ProtocolLayer protocol(transport, [] { return false; });

    Bytes data(40);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(0xA0 + i);
    }
    EXPECT_EQ(SearchThenWriteAndReadBack(protocol, link, rig.placement, 0x0100, data),
              keyboard.Identity().deviceCode);
    EXPECT_EQ(Bytes(keyboard.Memory().begin() + 0x0100, keyboard.Memory().begin() + 0x0128), data);
    EXPECT_EQ(rig.port.binds, 1);
    EXPECT_TRUE(rig.port.reachedSystem.empty());
}

TEST(Ps2SerioLinkSetupTest, ASecondGenerationSearchAndSessionCostOneRebind) {
    sim::Vant2Device keyboard;
    sim::Ps2FrameEndpoint endpoint(keyboard);
    endpoint.ackEveryByte = true;
    SerioLinkRig rig(&endpoint);
    TPS2_LinkLayer& link = rig.Link();
    NullPump pump;
    TZEPT_PS2_TransportLayer transport(&link, rig.world.clock, pump, [] { return false; });
    TZEPT_PS2_ProtocolLayer protocol(transport);

    const Bytes data{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90,
                     0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0, 0x01, 0x02};
    EXPECT_EQ(SearchThenWriteAndReadBack(protocol, link, rig.placement, 0x0200, data),
              keyboard.Identity().deviceCode);
    EXPECT_EQ(rig.port.binds, 1);
    EXPECT_TRUE(rig.port.Bound());  // lingering

    rig.Idle(SerioKeyboardPortDriver::Settings{}.lingerMs);
    EXPECT_FALSE(rig.port.Bound());
    EXPECT_EQ(rig.port.releases, 1);
    EXPECT_TRUE(rig.port.reachedSystem.empty());
    EXPECT_EQ(rig.port.droppedByQueue, 0u);
}

TEST_F(Ps2SerioLinkTest, AHeldPortIsKeptAliveWhileTheProgramUsesIt) {
    for (int second = 0; second < 12; ++second) {
        rig_.world.clock.Advance(1000);
        rig_.ReadAll();
    }
    EXPECT_EQ(rig_.port.keepAlives, 2);  // one every five seconds
}

TEST_F(Ps2SerioLinkTest, AControllerThatStaysBusyEndsTheWriteAndTheLinkGoesOn) {
    ASSERT_EQ(link_.Write(Bytes{1}), rc::kOk);
    rig_.port.controllerBusyUntil = std::numeric_limits<std::int64_t>::max();
    const std::int64_t start = rig_.world.clock.NowMs();
    EXPECT_EQ(link_.Write(Bytes{2, 3}), rc::kTransferFailed);
    // The kernel waited half a second before it gave up on the byte.
    EXPECT_GE(rig_.world.clock.NowMs() - start, sim::SimulatedSerioPort::kWriteWaitMs);
    EXPECT_EQ(rig_.port.written, (Bytes{1}));
    rig_.port.controllerBusyUntil = rig_.world.clock.NowMs() + 30;
    EXPECT_EQ(link_.Write(Bytes{2, 3}), rc::kOk);
    EXPECT_EQ(rig_.port.written, (Bytes{1, 2, 3}));
}

TEST_F(Ps2SerioLinkTest, WhatOverflowsTheKernelsQueueIsLostAndTheLinkGoesOn) {
    Bytes burst(100);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        burst[i] = static_cast<std::uint8_t>(1 + i % 16);
    }
    device_.SendAt(rig_.world.clock.NowMs() + 1, burst);
    rig_.world.clock.Advance(10);
    EXPECT_EQ(rig_.ReadAll(), Bytes(burst.begin(), burst.begin() + 63));
    EXPECT_EQ(rig_.port.droppedByQueue, 37u);
    device_.SendAt(rig_.world.clock.NowMs() + 1, {0x11, 0x05});
    rig_.world.clock.Advance(2);
    EXPECT_EQ(rig_.ReadAll(), (Bytes{0x11, 0x05}));
}

TEST_F(Ps2SerioLinkTest, APortTakenBackFailsTheExchangeAndTheNextOpenTakesItAgain) {
    rig_.port.revokeAt = rig_.world.clock.NowMs() + 10;
    rig_.world.clock.Advance(10);
    std::array<std::uint8_t, 8> buffer{};
    std::size_t got = 0;
    EXPECT_EQ(link_.Read(buffer, got), rc::kDriverRequestFailed);
    EXPECT_EQ(link_.Write(Bytes{1}), rc::kTransferFailed);
    EXPECT_EQ(link_.Close(), rc::kOk);

    ASSERT_EQ(link_.Open(rig_.placement), rc::kOk);
    EXPECT_EQ(rig_.port.binds, 2);
    ASSERT_EQ(link_.Write(Bytes{7}), rc::kOk);
    EXPECT_EQ(rig_.port.written, (Bytes{7}));
}

TEST_F(Ps2SerioLinkTest, ARefusedPortFailsTheOpenAndALaterOpenMayStillSucceed) {
    ASSERT_EQ(link_.Close(), rc::kOk);
    rig_.Idle(SerioKeyboardPortDriver::Settings{}.lingerMs);
    rig_.port.refuseAcquire = true;
    EXPECT_EQ(link_.Open(rig_.placement), rc::kDriverRequestFailed);
    EXPECT_EQ(link_.Close(), rc::kOk);
    rig_.port.refuseAcquire = false;
    EXPECT_EQ(link_.Open(rig_.placement), rc::kOk);
    EXPECT_EQ(rig_.port.binds, 2);
}

TEST_F(Ps2SerioLinkTest, TheKeyboardComesBackAfterTheLingerAndKeysThenReachTheSystem) {
    ASSERT_EQ(link_.Close(), rc::kOk);
    device_.SendAt(rig_.world.clock.NowMs() + 5, {0x1E});  // during the linger: lost
    rig_.Idle(SerioKeyboardPortDriver::Settings{}.lingerMs - 1);
    EXPECT_TRUE(rig_.port.Bound());
    rig_.Idle(1);
    EXPECT_FALSE(rig_.port.Bound());
    device_.SendAt(rig_.world.clock.NowMs() + 5, {0x9E});
    rig_.Idle(5);
    rig_.port.Collect();
    EXPECT_EQ(rig_.port.reachedSystem, (Bytes{0x9E}));
    // The next operation binds again.
    ASSERT_EQ(link_.Open(rig_.placement), rc::kOk);
    EXPECT_EQ(rig_.port.binds, 2);
}

}  // namespace
}  // namespace zt
