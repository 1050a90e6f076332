#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

namespace zt {

class Clock;

// Closes something a while after it was let go, unless it is taken again first. The moment
// of the release is kept on the injected clock, and the close happens at the first check
// after the delay: the event loop's timer checks (when the thread has an event loop), the
// owner checks before it takes the thing again, and code running on virtual time checks
// whenever it lets time pass. So the close works the same in real and in virtual time.
class DelayedClose {
  public:
    DelayedClose(Clock& clock, int delayMs, std::function<void()> closeNow);
    DelayedClose(const DelayedClose&) = delete;
    DelayedClose& operator=(const DelayedClose&) = delete;

    // Starts (or restarts) the delay.
    void Start();
    // Forgets a pending close.
    void Cancel();
    bool Pending() const { return dueAt_.has_value(); }
    // Closes when the delay has passed; true when it closed.
    bool CloseIfDue();

  private:
    void ArmTimer(std::int64_t remainingMs);
    void OnTimer();

    Clock& clock_;
    const int delayMs_;
    std::function<void()> closeNow_;
    std::optional<std::int64_t> dueAt_;
    QTimer timer_;
};

}  // namespace zt
