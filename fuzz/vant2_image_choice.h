#pragma once

#include <cstdint>

namespace zt::fuzz {

// The decoders of the second-generation interfaces, in the order the choice byte counts them.
enum class Vant2Decoder : std::uint8_t { PS2 = 0, USB = 1, RS232 = 2 };

// How the vant2_image target reads an input, chosen by its first byte so that one read per
// input reaches every decoder, both data sets and images with a fitting header checksum across
// the inputs: bits 0-1 the decoder (3 reads as PS/2), bit 2 the ZEPT keyboard instead of the
// VANT2 one, bit 3 the header checksum made to fit before the image is read. The image is the
// rest of the input.
struct Vant2ImageChoice {
    Vant2Decoder decoder = Vant2Decoder::PS2;
    bool zept = false;
    bool sealHeader = false;

    static constexpr Vant2ImageChoice FromByte(std::uint8_t byte) {
        const std::uint8_t decoderBits = byte & 3U;
        return {decoderBits == 3 ? Vant2Decoder::PS2 : static_cast<Vant2Decoder>(decoderBits),
                (byte & 4U) != 0, (byte & 8U) != 0};
    }

    constexpr std::uint8_t Byte() const {
        return static_cast<std::uint8_t>(static_cast<unsigned>(decoder) | (zept ? 4U : 0U) |
                                         (sealHeader ? 8U : 0U));
    }
};

}  // namespace zt::fuzz
