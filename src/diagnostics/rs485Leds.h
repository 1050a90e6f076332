#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "comm/tl_template.h"

namespace zt {

// What the RS485 LED keyboard test says to the keyboard, apart from any window: the mode of
// every LED (0..15) read and written in chunks, the key poll, and the automatic light pattern.

inline constexpr std::size_t kLedCount = 129;
using LedModes = std::array<std::uint8_t, kLedCount>;

// The device type ids of the two keyboards with LEDs.
inline constexpr std::int32_t kLedKeyboard129 = 0x650;
inline constexpr std::int32_t kLedKeyboard65 = 0x651;

namespace led_command {
// Request: first LED, count (1..32). Answer: (count + 1) / 2 bytes, two modes a byte, the even
// LED in the low nibble.
inline constexpr std::uint8_t kReadModes = 0x54;
// Request: first LED, count, then count / 2 (at least one) packed bytes.
inline constexpr std::uint8_t kWriteModes = 0x52;
// Request: the poll byte. Answer: the next poll byte, then the characters typed.
inline constexpr std::uint8_t kPollKeys = 0x5A;
}  // namespace led_command

// One command to the keyboard and its answer, as the protocol layer's raw transaction: the
// command byte becomes the answer's status.
using LedExchange =
    std::function<int(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length)>;

// The highest LED index of a keyboard: 128 for the 129-LED model, 64 for the 65-LED one.
int HighestLedIndex(std::int32_t deviceTypeId);

// The LEDs move in chunks of at most this many.
inline constexpr std::size_t kLedChunk = 32;

// Reads every LED's mode: all 0 first, then chunk by chunk up to the first that fails or
// answers another length or a refusal (the LEDs from there on stay 0). True when all came.
bool ReadLedModes(const LedExchange& exchange, LedModes& modes);

// Writes every LED's mode chunk by chunk, up to the first that fails. True when all went.
bool WriteLedModes(const LedExchange& exchange, const LedModes& modes);

// The key poll: sends the poll byte; when the keyboard answers with at least one byte, its
// first becomes the next poll byte and the rest (the characters typed since) are returned.
// nullopt when the exchange failed or the keyboard refused (a status other than 0).
std::optional<std::vector<std::uint8_t>> PollLedKeyboard(const LedExchange& exchange,
                                                         std::uint8_t& pollByte);

// The automatic light pattern: each step lights one grid column after another, then one grid
// row after another, then every LED, each round in the next of three colours (modes 1, 3, 5).
class TLedPattern {
  public:
    // One step of the pattern on the modes.
    void Step(LedModes& modes);
    void Reset() { *this = TLedPattern(); }

    int State() const { return state_; }

  private:
    int state_ = 0;
    int step_ = 0;
    int colourIndex_ = 0;
};

}  // namespace zt
