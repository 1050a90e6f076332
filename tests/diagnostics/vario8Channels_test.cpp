// What the power module test reads from a keyboard's module codes and its answers, without a
// link or a window.

#include "diagnostics/vario8Channels.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/errorcodes.h"
#include "diagnostics/vario8Session.h"

namespace zt {
namespace {

using namespace zt::vario8;

TEST(Vario8ChannelsTest, EveryPowerModuleAmongTheModuleCodesCarriesEightChannels) {
    struct Case {
        std::vector<std::uint8_t> codes;
        std::size_t channels;
    };
    const std::vector<Case> cases{
        {{}, 0},
        {{16, 20}, 0},
        {{0x29}, 8},
        {{16, 0x29, 20, 0x29}, 16},
        // Empty positions between modules do not end the count.
        {{0x29, 0, 0, 0x29, 0, 0, 0, 0x29}, 24},
        {std::vector<std::uint8_t>(8, 0x29), 64},
        // More codes than a keyboard has positions still give at most 64 channels.
        {std::vector<std::uint8_t>(10, 0x29), 64},
        // 41 is the power module's type id; 0x41 is some other code.
        {{0x41, 41}, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelCount(c.codes), c.channels) << ::testing::PrintToString(c.codes);
    }
}

TEST(Vario8ChannelsTest, AnAnswerSetsChannelIOnByBitIModEightOfByteIDivEight) {
    struct Case {
        std::vector<std::uint8_t> answer;
        std::size_t channels;
        std::vector<std::size_t> on;  // from 0
    };
    const std::vector<Case> cases{
        {{0x05}, 8, {0, 2}},
        {{0x80, 0x01}, 16, {7, 8}},
        // Bits past the channels and bytes past the states are not channels.
        {{0xFF}, 4, {0, 1, 2, 3}},
        {{0x01, 0xFF, 0xFF}, 8, {0}},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, 64, {63}},
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        const std::optional<ChannelStates> states = DecodeChannelStates(c.answer, c.channels);
        ASSERT_TRUE(states.has_value()) << ::testing::PrintToString(c.answer);
        ChannelStates expected;
        for (const std::size_t channel : c.on) {
            expected[channel] = true;
        }
        EXPECT_EQ(*states, expected) << ::testing::PrintToString(c.answer);
    }
}

TEST(Vario8ChannelsTest, AnAnswerTooShortForEveryChannelGivesNoStatesAtAll) {
    EXPECT_FALSE(DecodeChannelStates(std::vector<std::uint8_t>{}, 1).has_value());
    EXPECT_FALSE(DecodeChannelStates(std::vector<std::uint8_t>{0xFF}, 9).has_value());
    EXPECT_FALSE(DecodeChannelStates(std::vector<std::uint8_t>(7, 0xFF), 64).has_value());
}

TEST(Vario8ChannelsTest, ADoubleClickSwitchesAChannelThatIsOnOffAndOneThatIsOffOn) {
    EXPECT_EQ(SwitchCommandFor(true), kSwitchOff);
    EXPECT_EQ(SwitchCommandFor(false), kSwitchOn);
}

TEST(Vario8ChannelsTest, OnlyAFailureOfTheLinkItselfEndsTheTest) {
    for (const int code : {rc::kTransferFailed, rc::kLinkInternal, rc::kNoLinkLayer, rc::kNoTransport}) {
        EXPECT_TRUE(IsLinkFailure(code)) << code;
    }
    // A device that is silent, garbled or refuses leaves the link standing.
    for (const int code : {rc::kOk, rc::kNoAnswer, rc::kAnswerChecksum, rc::kAnswerTooShort,
                           rc::kForeignByte, rc::kDeviceError}) {
        EXPECT_FALSE(IsLinkFailure(code)) << code;
    }
}

}  // namespace
}  // namespace zt
