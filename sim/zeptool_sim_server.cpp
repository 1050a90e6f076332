#include "sim/zeptool_sim_server.h"

#include <poll.h>
#include <sys/prctl.h>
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
    // A character lasts 87 us at 115200 baud: the default slack of 50 us on every timed
    // wake-up would stretch each exchange.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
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
    // Bytes that crossed within one millisecond of the device's clock go together; what the
    // device answers to them goes on the wire before the next ones are handed over.
    std::vector<std::uint8_t> arrived;
    while (!toDevice_.empty() && toDevice_.front().first <= now) {
        const std::int64_t arrivedMs = Ms(toDevice_.front().first);
        arrived.clear();
        while (!toDevice_.empty() && toDevice_.front().first <= now &&
               Ms(toDevice_.front().first) == arrivedMs) {
            heardUntil_ = std::max(heardUntil_, toDevice_.front().first);
            arrived.push_back(toDevice_.front().second);
            toDevice_.pop_front();
        }
        endpoint_.HostWrote(arrived, arrivedMs);
        CollectDeviceBytes(heardUntil_);
    }
}

void PtyDeviceServer::CollectDeviceBytes(TimePoint upTo) {
    std::optional<LineSettings> line;
    const std::int64_t upToMs = Ms(upTo);
    // One device moment at a time, so that each answer starts on the wire when it was sent.
    for (std::int64_t sentAt = endpoint_.NextOutputAt(); sentAt >= 0 && sentAt <= upToMs;
         sentAt = endpoint_.NextOutputAt()) {
        // The device's clock counts whole milliseconds: an answer it gives at once is dated
        // before the request's last byte had crossed, and goes out only after it.
        const TimePoint onWire = std::max(start_ + std::chrono::milliseconds(sentAt), heardUntil_);
        bool took = false;
        TakeAllSent(endpoint_, sentAt, [&](std::span<const std::uint8_t> bytes) {
            took = true;
            if (!line) {
                line = terminal_.Settings();
            }
            if (!DeviceHears(expectation_, *line)) {
                return;
            }
            const std::chrono::nanoseconds characterTime = CharacterTimeOf(*line);
            for (const std::uint8_t byte : bytes) {
                Queue(toProgram_, deviceToProgram_.Pass(onWire, characterTime), byte);
            }
        });
        if (!took) {
            break;  // a device that says it has bytes but gives none
        }
    }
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
    // The program writes a request at once and waits for its answer: the device gets the
    // bytes when the last one has crossed, each dated when it crossed, so that the loop wakes
    // once a request instead of once a byte.
    if (!toDevice_.empty()) {
        consider(toDevice_.back().first);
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
