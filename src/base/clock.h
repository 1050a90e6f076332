#pragma once

#include <cstdint>

namespace zt {

// The one source of time for device exchanges: every deadline, pause and timer goes through
// it, so tests run a three-second time-out on a virtual clock without waiting.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale; only differences mean anything.
    virtual std::int64_t NowMs() = 0;
    // Waits for ms milliseconds (a virtual clock just moves on).
    virtual void SleepMs(int ms) = 0;
};

// The place where an exchange lets the user interface breathe, so that Cancel buttons and
// repainting work during long transfers.
class Pump {
public:
    virtual ~Pump() = default;
    virtual void ProcessEvents() = 0;
};

// Real time: a steady clock and a thread sleep.
class SystemClock final : public Clock {
public:
    std::int64_t NowMs() override;
    void SleepMs(int ms) override;
};

// A pump with nothing to process (tools and tests without a user interface).
class NullPump final : public Pump {
public:
    void ProcessEvents() override {}
};

}  // namespace zt
