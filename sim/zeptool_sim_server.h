#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "sim/sim_endpoint.h"
#include "sim/zeptool_sim_line.h"

namespace zt::sim {

class PseudoTerminal;

// Serves a simulated device's serial endpoint on a pseudo-terminal in real time: the
// program's bytes go to the device, the device's bytes go back to the program, each
// direction only while the line runs at settings the device speaks and, when throttled,
// each character taking its wire time at the line's rate.
class PtyDeviceServer {
  public:
    // The most bytes that wait in either direction; more are lost, as in a UART's buffer.
    static constexpr std::size_t kMaxQueuedBytes = 65536;

    // burst: the device's bytes go to the program only at multiples of it (0: at once).
    PtyDeviceServer(PseudoTerminal& terminal, ByteEndpoint& endpoint, LineExpectation expectation,
                    bool throttle, std::chrono::microseconds burst = {});

    // Serves until stopFd becomes readable: 0, or the errno of a failure of the terminal.
    int Run(int stopFd);

    // The device now speaks at this speed: a device held to one speed is held to the new one.
    void FollowDeviceSpeed(std::int32_t baudRate);

  private:
    using SteadyClock = std::chrono::steady_clock;
    using TimePoint = SteadyClock::time_point;
    using TimedByte = std::pair<TimePoint, std::uint8_t>;

    std::int64_t Ms(TimePoint moment) const;
    std::chrono::nanoseconds CharacterTimeOf(const LineSettings& line) const;
    // The moment a byte that has crossed the wire at `due` reaches the program.
    TimePoint NextBurst(TimePoint due) const;
    // Reads what the program wrote; false when the terminal failed.
    bool TakeProgramBytes(TimePoint now);
    // Hands the device each byte that has crossed the wire by now, at the moment it crossed.
    void DeliverToDevice(TimePoint now);
    // Puts what the device has sent by upTo on the wire, each answer from the moment the
    // device sent it, never before the bytes it has heard had arrived.
    void CollectDeviceBytes(TimePoint upTo);
    // Writes what has crossed the wire; false when the terminal failed.
    bool WriteDueBytes(TimePoint now);
    // The next moment something is due, if anything is.
    std::optional<TimePoint> NextEvent() const;
    static void Queue(std::deque<TimedByte>& queue, TimePoint due, std::uint8_t byte);

    PseudoTerminal& terminal_;
    ByteEndpoint& endpoint_;
    LineExpectation expectation_;
    bool throttle_;
    std::chrono::microseconds burst_;
    TimePoint start_;
    std::deque<TimedByte> toDevice_;
    std::deque<TimedByte> toProgram_;
    WireSchedule programToDevice_;
    WireSchedule deviceToProgram_;
    // The moment the last byte handed to the device had crossed the wire: the device hears a
    // request then, however late this loop woke up to hand it over, and answers from then on.
    TimePoint heardUntil_{};
    bool programBlocked_ = false;  // the terminal took no more of the device's bytes
};

}  // namespace zt::sim
