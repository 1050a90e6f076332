#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/clock.h"

namespace zt {

// A clock whose time moves only when someone sleeps or calls Advance. Simulated devices
// register a listener to act at the virtual moment their answer is due.
class VirtualClock final : public Clock {
public:
    using Listener = std::function<void(std::int64_t now)>;

    std::int64_t NowMs() override { return now_; }
    void SleepMs(int ms) override { Advance(ms); }

    void Advance(std::int64_t ms) {
        if (ms <= 0) {
            return;
        }
        now_ += ms;
        for (const Listener& listener : listeners_) {
            listener(now_);
        }
    }

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    std::int64_t now_ = 0;
    std::vector<Listener> listeners_;
};

}  // namespace zt
