#include "sim/zeptool_sim_server.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <vector>

#include "sim/zeptool_sim_pty.h"

namespace zt::sim {
namespace {

constexpr std::size_t kChunk = 256;

timespec ToTimespec(std::chrono::nanoseconds duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    return timespec{static_cast<time_t>(seconds.count()),
                    static_cast<long>((duration - seconds).count())};
}

}  // namespace

PtyDeviceServer::PtyDeviceServer(PseudoTerminal& terminal, ByteEndpoint& endpoint,
                                 LineExpectation expectation, bool throttle,
                                 std::chrono::microseconds burst)
    : terminal_(terminal),
      endpoint_(endpoint),
      expectation_(expectation),
      throttle_(throttle),
      burst_(burst),
      start_(SteadyClock::now()) {}

PtyDeviceServer::TimePoint PtyDeviceServer::NextBurst(TimePoint due) const {
    if (burst_.count() <= 0) {
        return due;
    }
    const auto bursts = (due - start_ + burst_ - SteadyClock::duration(1)) / burst_;
    return start_ + bursts * burst_;
}

std::int64_t PtyDeviceServer::Ms(TimePoint moment) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(moment - start_).count();
}

std::chrono::nanoseconds PtyDeviceServer::CharacterTimeOf(const LineSettings& line) const {
    return throttle_ ? CharacterTime(line) : std::chrono::nanoseconds(0);
}

void PtyDeviceServer::Queue(std::deque<TimedByte>& queue, TimePoint due, std::uint8_t byte) {
    if (queue.size() < kMaxQueuedBytes) {
        queue.emplace_back(due, byte);
    }
}

void PtyDeviceServer::FollowDeviceSpeed(std::int32_t baudRate) {
    if (expectation_.baudRate != 0) {
        expectation_.baudRate = baudRate;
    }
}

int PtyDeviceServer::Run(int stopFd) {
    for (;;) {
        const TimePoint now = SteadyClock::now();
        DeliverToDevice(now);
        CollectDeviceBytes(now);
        if (!WriteDueBytes(now)) {
            return errno;
        }
        std::array<pollfd, 2> fds{};
        fds[0] = {terminal_.MasterFd(),
                  static_cast<short>(POLLIN | (programBlocked_ ? POLLOUT : 0)), 0};
        fds[1] = {stopFd, POLLIN, 0};
        const std::optional<TimePoint> next = NextEvent();
        timespec timeout{};
        if (next) {
            timeout = ToTimespec(std::max(*next - SteadyClock::now(), SteadyClock::duration(0)));
        }
        if (::ppoll(fds.data(), fds.size(), next ? &timeout : nullptr, nullptr) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (fds[1].revents != 0) {
            return 0;
        }
        if ((fds[0].revents & POLLOUT) != 0) {
            programBlocked_ = false;
        }
        if ((fds[0].revents & POLLIN) != 0 && !TakeProgramBytes(SteadyClock::now())) {
            return errno;
        }
        // The slave end is held open here, so a hang-up means the terminal is gone.
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 &&
            (fds[0].revents & POLLIN) == 0) {
            return EIO;
        }
    }
}

bool PtyDeviceServer::TakeProgramBytes(TimePoint now) {
    std::array<std::uint8_t, kChunk> chunk{};
    const ssize_t got = ::read(terminal_.MasterFd(), chunk.data(), chunk.size());
    if (got < 0) {
        return errno == EAGAIN || errno == EINTR;
    }
    const LineSettings line = terminal_.Settings();
    if (!DeviceHears(expectation_, line)) {
        return true;
    }
    const std::chrono::nanoseconds characterTime = CharacterTimeOf(line);
    for (ssize_t i = 0; i < got; ++i) {
        Queue(toDevice_, programToDevice_.Pass(now, characterTime),
              chunk[static_cast<std::size_t>(i)]);
    }
    return true;
}

void PtyDeviceServer::DeliverToDevice(TimePoint now) {
    std::vector<std::uint8_t> arrived;
    while (!toDevice_.empty() && toDevice_.front().first <= now) {
        arrived.push_back(toDevice_.front().second);
        toDevice_.pop_front();
    }
    if (!arrived.empty()) {
        endpoint_.HostWrote(arrived, Ms(now));
    }
}

void PtyDeviceServer::CollectDeviceBytes(TimePoint now) {
    std::optional<LineSettings> line;
    TakeAllSent(endpoint_, Ms(now), [&](std::span<const std::uint8_t> bytes) {
        if (!line) {
            line = terminal_.Settings();
        }
        if (!DeviceHears(expectation_, *line)) {
            return;
        }
        const std::chrono::nanoseconds characterTime = CharacterTimeOf(*line);
        for (const std::uint8_t byte : bytes) {
            Queue(toProgram_, deviceToProgram_.Pass(now, characterTime), byte);
        }
    });
}

bool PtyDeviceServer::WriteDueBytes(TimePoint now) {
    if (programBlocked_) {
        return true;
    }
    std::array<std::uint8_t, kChunk> chunk{};
    std::size_t count = 0;
    while (count < toProgram_.size() && count < chunk.size() &&
           NextBurst(toProgram_[count].first) <= now) {
        chunk[count] = toProgram_[count].second;
        ++count;
    }
    if (count == 0) {
        return true;
    }
    const ssize_t written = ::write(terminal_.MasterFd(), chunk.data(), count);
    if (written < 0) {
        if (errno == EAGAIN || errno == EINTR) {
            programBlocked_ = errno == EAGAIN;
            return true;
        }
        return false;
    }
    toProgram_.erase(toProgram_.begin(), toProgram_.begin() + written);
    return true;
}

std::optional<PtyDeviceServer::TimePoint> PtyDeviceServer::NextEvent() const {
    std::optional<TimePoint> next;
    const auto consider = [&next](TimePoint moment) {
        next = next ? std::min(*next, moment) : moment;
    };
    if (!toDevice_.empty()) {
        consider(toDevice_.front().first);
    }
    if (!toProgram_.empty() && !programBlocked_) {
        consider(NextBurst(toProgram_.front().first));
    }
    if (const std::int64_t deviceNext = endpoint_.NextOutputAt(); deviceNext >= 0) {
        consider(start_ + std::chrono::milliseconds(deviceNext));
    }
    return next;
}

}  // namespace zt::sim
