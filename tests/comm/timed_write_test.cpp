#include "comm/links/timed_write.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace zt {
namespace {

using Outcome = TimedWriter::Outcome;

// Waits (in real time, the writer's own) until a write that timed out has ended.
bool EndsWithin(const TimedWriter& writer, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (writer.Busy()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A write that the device does not take until the test releases it.
std::function<bool()> HeldWrite(std::shared_future<void> released) {
    return [released] {
        released.wait();
        return true;
    };
}

TEST(TimedWriterTest, AWriteThatDoesNotEndInTimeFailsAndHoldsBackTheNextUntilItHasEnded) {
    TimedWriter writer;
    std::promise<void> release;
    // The device does not take the report: the caller gets its answer after the time-out.
    EXPECT_EQ(writer.Run(HeldWrite(release.get_future().share()), 10), Outcome::TimedOut);
    EXPECT_TRUE(writer.Busy());
    bool ran = false;
    EXPECT_EQ(writer.Run([&ran] { return ran = true; }, 10), Outcome::Busy);
    EXPECT_FALSE(ran) << "the device is never written from two threads";

    release.set_value();
    ASSERT_TRUE(EndsWithin(writer, std::chrono::seconds(10)));
    EXPECT_EQ(writer.Run([] { return true; }, 10000), Outcome::Written);
    EXPECT_EQ(writer.Run([] { return false; }, 10000), Outcome::Failed);
}

TEST(TimedWriterTest, ANewDeviceIsNotHeldBackByAWriteToTheOldOne) {
    TimedWriter writer;
    std::promise<void> release;
    EXPECT_EQ(writer.Run(HeldWrite(release.get_future().share()), 10), Outcome::TimedOut);
    writer.Forget();
    EXPECT_FALSE(writer.Busy());
    EXPECT_EQ(writer.Run([] { return true; }, 10000), Outcome::Written);
    release.set_value();
}

}  // namespace
}  // namespace zt
