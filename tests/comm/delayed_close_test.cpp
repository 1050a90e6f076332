#include "comm/delayed_close.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "base/clock.h"
#include "base/virtual_clock.h"

namespace zt {
namespace {

// Processes events until done() or maxMs of real time have passed.
bool ProcessEventsUntil(const std::function<bool()>& done, int maxMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return done();
}

TEST(DelayedCloseTest, TheEventLoopClosesOnceTheDelayHasPassed) {
    SystemClock clock;
    int closes = 0;
    DelayedClose closer(clock, 5, [&closes] { ++closes; });
    closer.Start();
    EXPECT_TRUE(ProcessEventsUntil([&closes] { return closes > 0; }, 2000));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(closer.Pending());
}

TEST(DelayedCloseTest, ATimerThatFiresBeforeTheClockSaysSoWaitsForTheRest) {
    VirtualClock clock;
    int closes = 0;
    DelayedClose closer(clock, 5, [&closes] { ++closes; });
    closer.Start();
    // Real time passes, virtual time does not: the timer fires and finds nothing due.
    ProcessEventsUntil([] { return false; }, 30);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(closer.Pending());
    clock.Advance(5);
    EXPECT_TRUE(ProcessEventsUntil([&closes] { return closes > 0; }, 2000));

    closer.Start();
    closer.Cancel();
    clock.Advance(50);
    ProcessEventsUntil([] { return false; }, 20);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace zt
