#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "sim/vant2_device.h"

namespace zt::sim {

// A VANT-II RS485 keyboard with a light under every key (type id 0x650 with 129 LEDs, 0x651
// with 65): besides everything a VANT-II keyboard does, it keeps a mode (0..15) for each of 129
// LED positions, which command 0x54 reads and 0x52 writes in chunks of up to 32, and hands over
// what is typed on it through the key poll 0x5A.
//
// The key poll carries a sequence byte: the keyboard answers the poll byte with its current
// sequence byte and the characters of its current batch. The program sends that byte back with
// its next poll; when it matches, the batch was delivered and the next one starts under a new
// sequence byte (never 0), else the same batch goes again.
class LedKeyboard final : public Vant2Device {
  public:
    static constexpr std::size_t kLeds = 129;
    static constexpr std::size_t kMaxChunk = 32;
    static constexpr std::size_t kMaxBatch = 16;
    static constexpr std::uint8_t kReadModes = 0x54;
    static constexpr std::uint8_t kWriteModes = 0x52;
    static constexpr std::uint8_t kPollKeys = 0x5A;

    // typeId: 0x650 or 0x651; the low byte of the device code is the bus address.
    explicit LedKeyboard(std::uint16_t typeId = 0x650, std::uint16_t deviceCode = 0x0105);

    const std::array<std::uint8_t, kLeds>& Modes() const { return modes_; }
    std::array<std::uint8_t, kLeds>& Modes() { return modes_; }
    // Characters typed on the keyboard, to be polled.
    void Type(const std::string& characters);
    // Writes of LED modes it took, chunk by chunk.
    int ModeWrites() const { return modeWrites_; }

  protected:
    std::optional<FrameAnswer> AnswerModelCommand(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override;

  private:
    FrameAnswer ReadModes(std::span<const std::uint8_t> data) const;
    FrameAnswer WriteModes(std::span<const std::uint8_t> data);
    FrameAnswer PollKeys(std::span<const std::uint8_t> data);

    std::array<std::uint8_t, kLeds> modes_{};
    std::deque<std::uint8_t> typed_;
    std::vector<std::uint8_t> batch_;
    std::uint8_t sequence_ = 0;
    int modeWrites_ = 0;
};

}  // namespace zt::sim
