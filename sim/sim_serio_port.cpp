/*
 * Simulates the raw keyboard port: the helper binds it and hands out a Port that passes every read
 * and write to the owner with the generation it was created under. Each bind and unbind bumps that
 * generation, so an older Port gets Gone. Collect starts every helper and port call, applying a
 * due revocation before routing the device's bytes.
 */
#include "sim/sim_serio_port.h"

#include <algorithm>

namespace zt::sim {

using kbdport::RawPort;

class SimulatedSerioPort::Port final : public RawPort {
  public:
    Port(SimulatedSerioPort& owner, int generation) : owner_(owner), generation_(generation) {}
    Io Read(std::span<std::uint8_t> out, std::size_t& count) override {
        return owner_.Read(generation_, out, count);
    }
    Io Write(std::uint8_t byte) override { return owner_.Write(generation_, byte); }

  private:
    SimulatedSerioPort& owner_;
    int generation_;
};

class SimulatedSerioPort::Helper final : public kbdport::PortHelper {
  public:
    explicit Helper(SimulatedSerioPort& owner) : owner_(owner) {}
    bool Available() override { return owner_.helperInstalled && owner_.portPresent; }
    bool NeedsAuthorization() const override { return !owner_.helperStarted; }
    // The helper counts as started even if the bind then fails. Collect runs first so that bytes
    // sent before the bind reach the system, and a due revocation is applied before bound_ is
    // checked.
    std::unique_ptr<RawPort> Acquire() override {
        owner_.helperStarted = true;
        owner_.Collect();
        if (owner_.refuseAcquire || !owner_.portPresent || owner_.bound_) {
            return nullptr;
        }
        ++owner_.binds;
        owner_.bound_ = true;
        owner_.queue_.clear();
        return std::make_unique<Port>(owner_, ++owner_.generation_);
    }
    // Turns false once a due revocation has unbound the port.
    bool KeepAlive() override {
        ++owner_.keepAlives;
        owner_.Collect();
        return owner_.bound_;
    }
    void Release() override {
        owner_.Collect();
        if (owner_.bound_) {
            ++owner_.releases;
            owner_.Unbind();
        }
    }

  private:
    SimulatedSerioPort& owner_;
};

std::unique_ptr<kbdport::PortHelper> SimulatedSerioPort::CreateHelper() {
    return std::make_unique<Helper>(*this);
}

// The bumped generation makes every Port handed out so far fail; queued bytes are thrown away, not
// passed to the system.
void SimulatedSerioPort::Unbind() {
    bound_ = false;
    ++generation_;
    queue_.clear();
}

void SimulatedSerioPort::Collect() {
    if (revokeAt >= 0 && clock_.NowMs() >= revokeAt) {
        revokeAt = -1;
        if (bound_) {
            Unbind();
        }
    }
    if (device_ == nullptr) {
        return;
    }
    // Bytes go one at a time, so a full queue drops only the overflow: with 60 queued and 5
    // arriving, 3 are queued and 2 counted.
    TakeAllSent(*device_, clock_.NowMs(), [this](std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            if (!bound_) {
                reachedSystem.push_back(byte);
            } else if (queue_.size() < kQueueCapacity) {
                queue_.push_back(byte);
            } else {
                ++droppedByQueue;
            }
        }
    });
}

RawPort::Io SimulatedSerioPort::Read(int generation, std::span<std::uint8_t> out,
                                     std::size_t& count) {
    count = 0;
    Collect();
    if (generation != generation_) {
        return RawPort::Io::Gone;
    }
    if (queue_.empty()) {
        return RawPort::Io::Empty;
    }
    // At most out.size() bytes, oldest first; the rest stay for the next read.
    count = std::min(out.size(), queue_.size());
    std::copy_n(queue_.begin(), count, out.begin());
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    return RawPort::Io::Ok;
}

RawPort::Io SimulatedSerioPort::Write(int generation, std::uint8_t byte) {
    Collect();
    if (generation != generation_) {
        return RawPort::Io::Gone;
    }
    // The kernel waits for the controller with the call blocked.
    const std::int64_t wait = controllerBusyUntil - clock_.NowMs();
    // At time 1000 with the controller busy until 1200 the clock jumps 200 and the byte is taken;
    // busy until 1600 means a 600 ms wait, so only 500 pass and nothing is written.
    if (wait > kWriteWaitMs) {
        clock_.Advance(kWriteWaitMs);
        return RawPort::Io::NotReady;
    }
    clock_.Advance(wait);
    written.push_back(byte);
    if (device_ != nullptr) {
        device_->HostWrote(std::span<const std::uint8_t>(&byte, 1), clock_.NowMs());
    }
    return RawPort::Io::Ok;
}

}  // namespace zt::sim
