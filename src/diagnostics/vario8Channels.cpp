/*
 * Holds the arithmetic of the power-module protocol without any link. It counts channels from the
 * module codes, sizes and unpacks the bit-packed state answer, and picks the command that switches
 * a channel over.
 */
#include "diagnostics/vario8Channels.h"

#include <algorithm>

namespace zt::vario8 {

std::size_t ChannelCount(std::span<const std::uint8_t> moduleCodes) {
    const auto modules =
        static_cast<std::size_t>(std::count(moduleCodes.begin(), moduleCodes.end(), kPowerModuleCode));
    // Three power-module codes give 24 channels. Nine would give 72, held to 64.
    return std::min(modules * kChannelsPerModule, kMaxChannels);
}

std::size_t StateBytesFor(std::size_t channels) {
    // Rounds up: 9 channels need 2 bytes, 64 need 8, and 0 needs none.
    return (channels + 7) / 8;
}

std::optional<ChannelStates> DecodeChannelStates(std::span<const std::uint8_t> answer,
                                                 std::size_t channels) {
    // Clamped first so that every index stays inside the 64-bit set and the size check covers
    // exactly the bytes the loop reads.
    channels = std::min(channels, kMaxChannels);
    if (answer.size() < StateBytesFor(channels)) {
        return std::nullopt;
    }
    ChannelStates states;
    for (std::size_t i = 0; i < channels; ++i) {
        states[i] = (answer[i / 8] >> (i % 8) & 1U) != 0;
    }
    return states;
}

std::uint8_t SwitchCommandFor(bool channelIsOn) {
    return channelIsOn ? kSwitchOff : kSwitchOn;
}

}  // namespace zt::vario8
