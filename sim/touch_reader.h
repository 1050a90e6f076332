#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/clock.h"
#include "sim/frame_device.h"

namespace zt::sim {

// How the reader misbehaves. Everything off by default.
struct TouchFaults {
    // The reader says it is busy for good.
    bool stuckBusy = false;
    // The status answer carries this many bytes (1 is right).
    std::size_t statusAnswerSize = 1;
    // The key answer carries this many bytes (8 is right): cut short, or padded with 0xEE.
    std::size_t keyAnswerSize = 8;
};

// The touch-memory key reader inside a keyboard, as the keyboard's three tunnel commands
// reach it: 0x16 [1|0] switches it on and off; 0x18 answers its status in one byte (0 no key,
// 0xFF busy reading one, 0x01 a key is waiting); 0x17 answers the waiting key's 8 bytes and
// forgets it (refused when no key waits). A reader that is off sees no key.
class TouchReader {
  public:
    using Key = std::array<std::uint8_t, 8>;
    static constexpr std::uint8_t kRefused = 0x01;
    static constexpr std::uint8_t kNoKey = 0x00;
    static constexpr std::uint8_t kKeyWaiting = 0x01;
    static constexpr std::uint8_t kBusy = 0xFF;

    explicit TouchReader(Clock& clock) : clock_(clock) {}

    // The answer to a tunnel command; nullopt for a command that is not the reader's.
    std::optional<FrameAnswer> Handle(std::uint8_t command, std::span<const std::uint8_t> data);

    // A key is touched to the reader at this moment (virtual ms); reading it keeps the reader
    // busy for busyMs, then the key waits to be read.
    void TouchKeyAt(std::int64_t at, const Key& key, int busyMs = 30);

    TouchFaults faults;

    bool On() const { return on_; }
    // How many times it was switched on and off, and when its status was asked.
    int SwitchedOn() const { return switchedOn_; }
    int SwitchedOff() const { return switchedOff_; }
    const std::vector<std::int64_t>& StatusPolls() const { return statusPolls_; }

  private:
    std::uint8_t Status() const;

    Clock& clock_;
    bool on_ = false;
    struct Touch {
        std::int64_t at;
        Key key;
        int busyMs;
    };
    std::optional<Touch> touch_;
    int switchedOn_ = 0;
    int switchedOff_ = 0;
    std::vector<std::int64_t> statusPolls_;
};

}  // namespace zt::sim
