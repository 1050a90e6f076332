#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zt {

// What the power module of a ZEPT keyboard understands and answers, without any link: every
// power module carries eight channels, and the keyboard reports each module by its code.
namespace vario8 {

inline constexpr std::size_t kChannelsPerModule = 8;
inline constexpr std::size_t kMaxChannels = 64;
// The module code by which the keyboard reports a power module.
inline constexpr std::uint8_t kPowerModuleCode = 0x29;

// The commands, sent to the keyboard, which passes them to its power modules.
inline constexpr std::uint8_t kReadChannels = 0x47;  // answer: one bit per channel
inline constexpr std::uint8_t kSwitchOn = 0x44;      // [channel from 0]
inline constexpr std::uint8_t kSwitchOff = 0x45;     // [channel from 0]

using ChannelStates = std::bitset<kMaxChannels>;

// Eight channels for every power module among the keyboard's module codes, at most 64.
std::size_t ChannelCount(std::span<const std::uint8_t> moduleCodes);

// The bytes a channel-state answer needs for that many channels.
std::size_t StateBytesFor(std::size_t channels);

// The states of the first `channels` channels from the answer to kReadChannels: bit (i mod 8)
// of byte (i div 8) set when channel i is on. None when the answer is too short to hold
// them all; bytes beyond the channels are ignored.
std::optional<ChannelStates> DecodeChannelStates(std::span<const std::uint8_t> answer,
                                                 std::size_t channels);

// The command that switches a channel over: off when it is on, on when it is off.
std::uint8_t SwitchCommandFor(bool channelIsOn);

}  // namespace vario8
}  // namespace zt
