/*
 * Real time for device exchanges: milliseconds from the steady clock, which wall-clock changes
 * never move, and thread sleeps.
 */
#include "base/clock.h"

#include <chrono>
#include <thread>

namespace zt {

std::int64_t SystemClock::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMs(int ms) {
    // Zero or negative waits return at once.
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

}  // namespace zt
