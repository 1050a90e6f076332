#pragma once

#include <cstdint>

namespace zt::fuzz {

// The first-generation data sets the vant_image target reads an input into; the input's first
// byte chooses one (its low two bits), so that one read per input reaches each across the
// inputs. The image is the rest of the input.
enum class VantImageKind : std::uint8_t { KBD32 = 0, KBD105 = 1, PYX = 2, RS232_KBD32 = 3 };

constexpr VantImageKind VantImageKindOf(std::uint8_t choiceByte) {
    return static_cast<VantImageKind>(choiceByte & 3U);
}

}  // namespace zt::fuzz
