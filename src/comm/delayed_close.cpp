#include "comm/delayed_close.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <utility>

#include "base/clock.h"

namespace zt {

DelayedClose::DelayedClose(Clock& clock, int delayMs, std::function<void()> closeNow)
    : clock_(clock), delayMs_(delayMs), closeNow_(std::move(closeNow)) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { OnTimer(); });
}

void DelayedClose::Start() {
    dueAt_ = clock_.NowMs() + delayMs_;
    ArmTimer(delayMs_);
}

void DelayedClose::Cancel() {
    dueAt_.reset();
    timer_.stop();
}

bool DelayedClose::CloseIfDue() {
    if (!dueAt_ || clock_.NowMs() < *dueAt_) {
        return false;
    }
    Cancel();
    closeNow_();
    return true;
}

void DelayedClose::ArmTimer(std::int64_t remainingMs) {
    // Without an event loop in this thread nothing could fire the timer; the owner's own
    // checks close instead.
    if (QAbstractEventDispatcher::instance() == nullptr) {
        return;
    }
    timer_.start(static_cast<int>(std::max<std::int64_t>(remainingMs, 1)));
}

void DelayedClose::OnTimer() {
    // A coarse timer may fire a little early: wait for the rest.
    if (!CloseIfDue() && dueAt_) {
        ArmTimer(*dueAt_ - clock_.NowMs());
    }
}

}  // namespace zt
