#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/virtual_clock.h"
#include "drivers/kernel/kernel_services.h"

// The kernel services of the simulated machine, in virtual time: its keyboard controller as
// the drivers see its ports, a kernel timer, and the events a program hands a driver.
namespace zt::sim {

// The keyboard controller. Its input buffer is full (the host must wait) while the clock is
// before busyUntil or while status reads remain in busyReads; every byte it takes goes to
// onWrite (the device on the port).
class SimulatedController final : public kernel::KeyboardControllerPorts {
  public:
    explicit SimulatedController(Clock& clock) : clock_(clock) {}

    std::int64_t busyUntil = -1;
    int busyReads = 0;
    std::vector<std::uint8_t> written;
    std::function<void(std::uint8_t byte, std::int64_t nowMs)> onWrite;
    int statusReads = 0;

    std::uint8_t ReadStatus() override {
        ++statusReads;
        if (busyReads > 0) {
            --busyReads;
            return kInputBufferFull;
        }
        return clock_.NowMs() < busyUntil ? kInputBufferFull : 0;
    }
    bool WriteData(std::uint8_t byte) override {
        written.push_back(byte);
        if (onWrite) {
            onWrite(byte, clock_.NowMs());
        }
        return true;
    }

  private:
    Clock& clock_;
};

// A kernel timer that runs its routine once the virtual clock reaches the due time.
class VirtualKernelTimer final : public kernel::KernelTimer {
  public:
    explicit VirtualKernelTimer(VirtualClock& clock) : state_(std::make_shared<State>()) {
        std::weak_ptr<State> weak = state_;
        state_->clock = &clock;
        clock.AddListener([weak](std::int64_t now) {
            if (const auto state = weak.lock()) {
                state->FireIfDue(now);
            }
        });
    }

    void SetRoutine(std::function<void()> routine) override {
        state_->routine = std::move(routine);
    }
    void Set(int delayMs) override { state_->dueAt = state_->clock->NowMs() + delayMs; }
    bool Armed() const { return state_->dueAt >= 0; }
    std::int64_t DueAt() const { return state_->dueAt; }

  private:
    struct State {
        VirtualClock* clock = nullptr;
        std::function<void()> routine;
        std::int64_t dueAt = -1;
        void FireIfDue(std::int64_t now) {
            if (dueAt >= 0 && now >= dueAt) {
                dueAt = -1;
                if (routine) {
                    routine();
                }
            }
        }
    };
    std::shared_ptr<State> state_;
};

// An event that counts how often it was set.
class CountingEvent final : public kernel::KernelEvent {
  public:
    int sets = 0;
    void Set() override { ++sets; }
};

// The program's handles: some name events, some name other objects.
class SimulatedObjects final : public kernel::ObjectManager {
  public:
    std::shared_ptr<CountingEvent> AddEvent(std::uint32_t handle) {
        auto event = std::make_shared<CountingEvent>();
        events_[handle] = event;
        return event;
    }
    std::shared_ptr<kernel::KernelEvent> ReferenceEventByHandle(std::uint32_t handle) override {
        const auto found = events_.find(handle);
        return found != events_.end() ? found->second : nullptr;
    }

  private:
    std::map<std::uint32_t, std::shared_ptr<CountingEvent>> events_;
};

}  // namespace zt::sim
