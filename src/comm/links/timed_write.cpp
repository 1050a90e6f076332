/*
 * Runs a blocking write on a detached thread and waits for it at most timeoutMs. A write that
 * outlasts the wait keeps running; its Job is kept in overdue_ so that Busy refuses new writes
 * until it ends, and Forget drops it.
 */
#include "comm/links/timed_write.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace zt {

// What the caller and the write's thread share.
struct TimedWriter::Job {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool ok = false;
};

TimedWriter::Outcome TimedWriter::Run(std::function<bool()> write, int timeoutMs) {
    if (Busy()) {
        return Outcome::Busy;
    }
    overdue_.reset();
    // Shared with the thread, so the Job outlives Run when the write is still running after a
    // timeout.
    auto job = std::make_shared<Job>();
    try {
        std::thread([job, write = std::move(write)] {
            const bool ok = write();
            {
                const std::lock_guard lock(job->mutex);
                job->done = true;
                job->ok = ok;
            }
            job->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        // std::thread throws std::system_error when it cannot start a thread.
        return Outcome::Failed;  // no thread to write on
    }
    std::unique_lock lock(job->mutex);
    // The predicate covers spurious wakeups and a notify sent before the wait begins; with
    // timeoutMs 500 and a write done after 20 ms, Run returns at about 20 ms.
    if (!job->ended.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&job] { return job->done; })) {
        // Kept so that Busy sees when this write finally ends.
        overdue_ = job;
        return Outcome::TimedOut;
    }
    return job->ok ? Outcome::Written : Outcome::Failed;
}

bool TimedWriter::Busy() const {
    if (!overdue_) {
        return false;
    }
    const std::lock_guard lock(overdue_->mutex);
    return !overdue_->done;
}

void TimedWriter::Forget() {
    // After this, Busy answers false even while the old write still runs, so a new write may start
    // beside it.
    overdue_.reset();
}

}  // namespace zt
