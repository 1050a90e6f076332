#pragma once

#include <functional>
#include <memory>

namespace zt {

// Runs each blocking write on a thread of its own and waits for it at most its time-out, so
// that the caller never waits longer. A hidraw write blocks until the device has taken the
// report, bounded only by the kernel's own time-out of seconds; the device cannot be asked
// to write without blocking. A write that overruns its time-out keeps running to its end on
// its thread, which owns what the write uses; until it has ended the writer takes no other
// write, so that the device is never written from two threads.
class TimedWriter {
  public:
    enum class Outcome { Written, Failed, TimedOut, Busy };

    TimedWriter() = default;
    TimedWriter(const TimedWriter&) = delete;
    TimedWriter& operator=(const TimedWriter&) = delete;

    // Runs write (true when it succeeded) and waits up to timeoutMs for it to end. Busy, and
    // write is not run, while an earlier write that timed out is still running.
    Outcome Run(std::function<bool()> write, int timeoutMs);
    // An earlier write timed out and has not ended yet.
    bool Busy() const;
    // Forgets a write that is still running (its thread ends on its own): for a new device.
    void Forget();

  private:
    struct Job;
    std::shared_ptr<Job> overdue_;
};

}  // namespace zt
