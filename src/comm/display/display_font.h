#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "comm/display/display_commands.h"

namespace zt {

// The display's association map: bit (code mod 8) of byte code / 8, bit 0 the least
// significant, is clear when the code holds a user character and set when it shows its
// standard one.
using TCharacterMap = std::array<std::uint8_t, display::kMapSize>;

inline bool HoldsUserCharacter(const TCharacterMap& map, int code) {
    return ((map[static_cast<std::size_t>(code) / 8] >> (code % 8)) & 1) == 0;
}

}  // namespace zt
