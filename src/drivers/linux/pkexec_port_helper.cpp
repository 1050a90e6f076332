/*
 * Runs the privileged helper from the program's side and wraps the raw device it hands over.
 * PkexecPortHelper spawns pkexec with the helper, giving it one end of a sequenced-packet socket
 * pair as standard input. It then sends one request at a time through Ask and waits for one
 * answer. Acquire turns the descriptor that comes with OK into a DescriptorRawPort, which reads
 * and writes the device directly. Closing the channel in Stop is how the helper is told to give
 * the port back and end; the child is then waited for briefly.
 */
#include "drivers/linux/pkexec_port_helper.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "drivers/linux/kbdport_channel.h"
#include "drivers/linux/kbdport_protocol.h"
#include "drivers/linux/kbdport_server.h"

extern char** environ;

namespace zt::kbdport {
namespace {

// The first answer waits for the user at the password dialog; later ones only for a
// rebind, which the helper retries for a few seconds at most.
constexpr int kFirstAnswerMs = 300000;
constexpr int kAnswerMs = 10000;
// Ask polls in steps of this length, so the pump runs about every 20 ms while an answer is
// awaited.
constexpr int kPumpStepMs = 20;
// A helper that was let go ends at once; it is waited for this long.
constexpr int kReapMs = 500;

}  // namespace

// The port owns its descriptor and closes it when destroyed.
DescriptorRawPort::~DescriptorRawPort() {
    ::close(fd_);
}

// Ok with count bytes read; Empty when a non-blocking read finds nothing; Gone on end of file or
// any other error.
RawPort::Io DescriptorRawPort::Read(std::span<std::uint8_t> out, std::size_t& count) {
    count = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, out.data(), out.size());
        if (n > 0) {
            count = static_cast<std::size_t>(n);
            return Io::Ok;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return Io::Empty;
        }
        return Io::Gone;  // ENODEV once the port was taken back
    }
}

RawPort::Io DescriptorRawPort::Write(std::uint8_t byte) {
    for (;;) {
        const ssize_t n = ::write(fd_, &byte, 1);
        if (n == 1) {
            return Io::Ok;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // EIO: the controller stayed busy; anything else: the device is gone.
        return n < 0 && (errno == EIO || errno == EAGAIN) ? Io::NotReady : Io::Gone;
    }
}

bool DescriptorRawPort::WaitReadable(int timeoutMs) {
    pollfd watched{fd_, POLLIN, 0};
    ::poll(&watched, 1, timeoutMs);
    return true;
}

// True only for a regular file owned by root that neither group nor others may write; stat follows
// links, and a missing path gives false.
bool IsRootOwnedFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == 0 &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

PkexecPortHelper::PkexecPortHelper(Setup setup, std::function<void()> pump)
    : setup_(std::move(setup)), pump_(std::move(pump)) {}

PkexecPortHelper::~PkexecPortHelper() {
    Stop();
}

// With checkInstallation set, the helper, the polkit action and pkexec must each pass
// IsRootOwnedFile; then a keyboard port must exist under the roots.
bool PkexecPortHelper::Available() {
    if (setup_.checkInstallation &&
        (!IsRootOwnedFile(setup_.helper) || !IsRootOwnedFile(std::string(kPolicyPath)) ||
         !IsRootOwnedFile(setup_.pkexec))) {
        return false;
    }
    return FindKeyboardPort(setup_.roots).has_value();
}

bool PkexecPortHelper::Start() {
    if (channel_ >= 0) {
        return true;
    }
    int ends[2];
    // SOCK_CLOEXEC keeps the program's end out of the child; the helper's end reaches it only
    // through the dup2.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // The helper's end becomes its standard input (dup2 clears close-on-exec there).
    ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    const char* const argv[] = {setup_.pkexec.c_str(), setup_.helper.c_str(), nullptr};
    const int spawned = ::posix_spawn(&child_, setup_.pkexec.c_str(), &actions, nullptr,
                                      const_cast<char* const*>(argv), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        child_ = -1;
        return false;
    }
    channel_ = ends[0];
    // A new helper has not answered yet, so its first ACQUIRE gets the long timeout that covers
    // the password dialog.
    answered_ = false;
    return true;
}

void PkexecPortHelper::Stop() {
    if (channel_ >= 0) {
        ::close(channel_);  // the helper sees the end of its input, gives the port back, ends
        channel_ = -1;
    }
    // Waits at most kReapMs, checking every 5 ms; child_ is cleared whether or not the child was
    // reaped.
    if (child_ > 0) {
        const std::int64_t until = MonotonicMs() + kReapMs;
        while (::waitpid(child_, nullptr, WNOHANG) == 0 && MonotonicMs() < until) {
            timespec pause{0, 5000000};
            ::nanosleep(&pause, nullptr);
        }
        child_ = -1;
    }
}

// Sends request and waits up to timeoutMs for one answer, storing a descriptor that came with it
// in fd when given. A failed send, a timeout or an ended helper stops the helper, so the next
// Acquire spawns a new one.
std::optional<std::string> PkexecPortHelper::Ask(std::string_view request, int timeoutMs, int* fd,
                                                 bool pump) {
    if (channel_ < 0) {
        return std::nullopt;
    }
    if (!SendPacket(channel_, request)) {
        Stop();
        return std::nullopt;
    }
    const std::int64_t deadline = MonotonicMs() + timeoutMs;
    for (;;) {
        pollfd watched{channel_, POLLIN, 0};
        // A helper that ended also makes poll report ready; the receive below then finds it gone.
        const int ready = ::poll(&watched, 1, kPumpStepMs);
        if (ready > 0) {
            break;
        }
        if (MonotonicMs() >= deadline) {
            Stop();
            return std::nullopt;
        }
        // Only ACQUIRE pumps, since its first answer may wait minutes for the user.
        if (pump && pump_) {
            pump_();
        }
    }
    std::optional<std::string> answer = ReceivePacket(channel_, fd);
    if (!answer) {
        Stop();  // the helper ended: dismissed, not authorised, or gone
        return std::nullopt;
    }
    answered_ = true;
    return answer;
}

std::unique_ptr<RawPort> PkexecPortHelper::Acquire() {
    if (!Start()) {
        return nullptr;
    }
    int fd = -1;
    // The first ACQUIRE of a helper allows 300000 ms for the password dialog; later ones 10000 ms.
    const std::optional<std::string> answer =
        Ask(kAcquire, answered_ ? kAnswerMs : kFirstAnswerMs, &fd, true);
    // A refusal or an OK without a descriptor gives no port; a descriptor that came with a refusal
    // is closed.
    if (answer != kOk || fd < 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return nullptr;
    }
    return std::make_unique<DescriptorRawPort>(fd);
}

bool PkexecPortHelper::KeepAlive() {
    return Ask(kKeepAlive, kAnswerMs, nullptr, false) == kOk;
}

// The answer is ignored: if Ask fails, it has already stopped the helper, which gives the port
// back at the end of its input.
void PkexecPortHelper::Release() {
    Ask(kRelease, kAnswerMs, nullptr, false);
}

}  // namespace zt::kbdport
