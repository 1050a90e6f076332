/*
 * Encodes the LED keyboard's commands over a caller-supplied exchange function. LED modes travel
 * four bits each, two to a byte, in chunks of at most kLedChunk LEDs, and the key poll carries a
 * rolling poll byte. Chunks lists the LED ranges that both read and write walk, and Pack builds
 * the nibble array that write slices from. TLedPattern is a small state machine that rewrites the
 * whole mode array one step per call.
 */
#include "diagnostics/rs485Leds.h"

#include <algorithm>

#include "base/errorcodes.h"

namespace zt {
namespace {

// Two LEDs go in a byte, rounded up: 129 LEDs need 65 bytes, and the last byte holds LED 128 alone
// in its low nibble.
constexpr std::size_t kPackedSize = (kLedCount + 1) / 2;
using PackedModes = std::array<std::uint8_t, kPackedSize>;

// The grid's shape: a column holds eight LEDs, the pattern walks sixteen columns.
constexpr int kColumnHeight = 8;
constexpr int kPatternColumns = 16;
constexpr std::array<std::uint8_t, 3> kPatternColours{1, 3, 5};

// The chunks both ways: first LED and count.
struct Chunk {
    std::size_t first;
    std::size_t count;
};
// For 129 LEDs this gives 0..31, 32..63, 64..95, 96..127, and a last chunk holding only LED 128.
std::vector<Chunk> Chunks() {
    std::vector<Chunk> chunks;
    for (std::size_t first = 0; first < kLedCount; first += kLedChunk) {
        chunks.push_back({first, std::min(kLedCount - first, kLedChunk)});
    }
    return chunks;
}

PackedModes Pack(const LedModes& modes) {
    PackedModes packed{};
    for (std::size_t led = 0; led < kLedCount; ++led) {
        // Only the low nibble is kept, so a mode above 15 cannot spill into its neighbour's
        // nibble. For example, LED 5 with mode 3 ORs 0x30 into byte 2.
        const auto mode = static_cast<std::uint8_t>(modes[led] & 0x0F);
        packed[led / 2] |= static_cast<std::uint8_t>(led % 2 == 0 ? mode : mode << 4);
    }
    return packed;
}

}  // namespace

int HighestLedIndex(std::int32_t deviceTypeId) {
    // Any id other than the 129-LED model, unknown ones included, gets 64.
    return deviceTypeId == kLedKeyboard129 ? 128 : 64;
}

bool ReadLedModes(const LedExchange& exchange, LedModes& modes) {
    modes.fill(0);
    for (const Chunk& chunk : Chunks()) {
        std::uint8_t command = led_command::kReadModes;
        TransportBuffer buffer{};
        buffer[0] = static_cast<std::uint8_t>(chunk.first);
        buffer[1] = static_cast<std::uint8_t>(chunk.count);
        std::size_t length = 2;
        // This is 16 bytes for a full chunk of 32 and 1 byte for the single-LED chunk.
        const std::size_t expected = (chunk.count + 1) / 2;
        // A refusal's data, if it carries any, are no modes.
        if (exchange(command, buffer, length) != rc::kOk || command != 0 || length != expected) {
            return false;
        }
        for (std::size_t k = 0; k < chunk.count; ++k) {
            const std::uint8_t pair = buffer[k / 2];
            modes[chunk.first + k] = k % 2 == 0 ? pair & 0x0F : pair >> 4;
        }
    }
    return true;
}

bool WriteLedModes(const LedExchange& exchange, const LedModes& modes) {
    const PackedModes packed = Pack(modes);
    for (const Chunk& chunk : Chunks()) {
        std::uint8_t command = led_command::kWriteModes;
        TransportBuffer buffer{};
        buffer[0] = static_cast<std::uint8_t>(chunk.first);
        buffer[1] = static_cast<std::uint8_t>(chunk.count);
        // Every chunk starts at an even LED, so chunk.first / 2 is the byte holding its first LED.
        // The lone LED 128 still sends one byte, packed[64].
        const std::size_t bytes = std::max<std::size_t>(chunk.count / 2, 1);
        std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(chunk.first / 2), bytes,
                    buffer.begin() + 2);
        std::size_t length = 2 + bytes;
        // The keyboard's answer carries nothing to check.
        if (exchange(command, buffer, length) != rc::kOk) {
            return false;
        }
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> PollLedKeyboard(const LedExchange& exchange,
                                                         std::uint8_t& pollByte) {
    std::uint8_t command = led_command::kPollKeys;
    TransportBuffer buffer{};
    buffer[0] = pollByte;
    std::size_t length = 1;
    if (exchange(command, buffer, length) != rc::kOk || command != 0) {
        return std::nullopt;
    }
    if (length == 0) {
        return std::vector<std::uint8_t>{};  // nothing to tell, not even a new poll byte
    }
    // The length is clamped to the buffer so the copy below stays inside it. A one-byte answer
    // updates the poll byte and returns no characters.
    length = std::min(length, buffer.size());
    pollByte = buffer[0];
    return std::vector<std::uint8_t>(buffer.begin() + 1,
                                     buffer.begin() + static_cast<std::ptrdiff_t>(length));
}

void TLedPattern::Step(LedModes& modes) {
    // The colour is read before the switch, and state 0 only moves the index on for the next
    // round. After Reset the first round lights mode 3, then 5, then 1.
    const std::uint8_t colour = kPatternColours[static_cast<std::size_t>(colourIndex_)];
    // One round takes 26 calls: one colour change, 16 column steps, 8 row steps and one all-LED
    // step.
    switch (state_) {
        case 0:
            colourIndex_ = (colourIndex_ + 1) % static_cast<int>(kPatternColours.size());
            step_ = 0;
            state_ = 1;
            return;
        case 1:
            // One grid column.
            modes.fill(0);
            for (int row = 0; row < kColumnHeight; ++row) {
                // The columns cover LEDs 0..127, so LED 128 is lit only by the all-LED step.
                modes[static_cast<std::size_t>(step_ * kColumnHeight + row)] = colour;
            }
            if (++step_ == kPatternColumns) {
                step_ = 0;
                state_ = 2;
            }
            return;
        case 2:
            // One grid row.
            modes.fill(0);
            for (int column = 0; column < kPatternColumns; ++column) {
                modes[static_cast<std::size_t>(column * kColumnHeight + step_)] = colour;
            }
            if (++step_ == kColumnHeight) {
                step_ = 0;
                state_ = 3;
            }
            return;
        default:
            modes.fill(colour);
            state_ = 0;
            return;
    }
}

}  // namespace zt
