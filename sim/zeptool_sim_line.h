#pragma once

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "comm/placement.h"

namespace zt::sim {

// The settings the program has put on its end of the line.
struct LineSettings {
    std::int32_t baudRate = 0;  // 0: not a standard rate
    SerialParity parity = SerialParity::None;
    int bitsPerCharacter = 10;  // start, data, parity and stop bits
};

LineSettings ReadLineSettings(const termios& terminal);

// The settings a device speaks; none: it follows whatever the line uses.
struct LineExpectation {
    std::int32_t baudRate = 0;
    std::optional<SerialParity> parity;
};

// False when the line runs at settings the device does not speak: what either side sends
// then arrives as noise, which the simulated line drops.
bool DeviceHears(const LineExpectation& expectation, const LineSettings& line);

// How long one character takes on the wire; zero when the rate is not known.
std::chrono::nanoseconds CharacterTime(const LineSettings& line);

// One direction of the wire: a character starts when the one before it has gone and takes
// its character time.
class WireSchedule {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The moment a character handed to the wire at `now` has crossed it.
    TimePoint Pass(TimePoint now, std::chrono::nanoseconds characterTime);

  private:
    TimePoint busyUntil_{};
};

}  // namespace zt::sim
