#include "drivers/linux/kbdport_session.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <utility>

#include "drivers/linux/kbdport_protocol.h"

namespace zt::kbdport {
namespace {

// The kernel may still be resetting the keyboard when the system's driver is bound again;
// the bind is then tried a few more times.
constexpr int kRestoreAttempts = 3;
constexpr int kRestoreRetryMs = 1000;
// serio_raw's node appears while the bind is written; a slow one is looked for in steps.
constexpr int kNodeWaitStepMs = 10;

void SleepMs(int ms) {
    timespec pause{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&pause, &pause) != 0) {
    }
}

}  // namespace

KbdPortSession::KbdPortSession(Roots roots, int leaseMs, std::function<bool()> loadRawDriver,
                               int nodeWaitMs)
    : roots_(std::move(roots)),
      leaseMs_(leaseMs),
      loadRawDriver_(std::move(loadRawDriver)),
      nodeWaitMs_(nodeWaitMs) {}

KbdPortSession::~KbdPortSession() {
    GiveBack();
}

bool KbdPortSession::TakeLock() {
    if (lockFd_ >= 0) {
        return true;
    }
    const std::string path = roots_.run + "/zeptool-kbdport.lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

void KbdPortSession::DropLock() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);  // closing releases the lock
        lockFd_ = -1;
    }
}

void KbdPortSession::RepairStaleBinding() {
    // A running helper holds the lock while it holds the port: its binding is not stale.
    if (!TakeLock()) {
        return;
    }
    const std::optional<SerioPort> port = FindKeyboardPort(roots_);
    if (port && port->driver == kRawDriver) {
        Restore(*port, kRescan);
    }
    DropLock();
}

KbdPortSession::Reply KbdPortSession::Handle(std::string_view request, std::int64_t nowMs) {
    if (request == kAcquire) {
        return Acquire(nowMs);
    }
    if (request == kKeepAlive) {
        if (!holding_) {
            return Refuse(kNotHeld);
        }
        leaseEnd_ = nowMs + leaseMs_;
        return {std::string(kOk)};
    }
    if (request == kRelease) {
        GiveBack();
        return {std::string(kOk)};
    }
    return Refuse(kBadRequest);
}

KbdPortSession::Reply KbdPortSession::Acquire(std::int64_t nowMs) {
    if (holding_) {
        return Refuse(kInUse);
    }
    if (!TakeLock()) {
        return Refuse(kInUse);
    }
    std::optional<SerioPort> port = FindKeyboardPort(roots_);
    const auto refuse = [this](std::string_view reason) {
        DropLock();
        return Refuse(reason);
    };
    if (!port) {
        return refuse(kNoPort);
    }
    // Without translation the keyboard's bytes would be set 2, not the set-1 codes the
    // devices' answers are made of.
    if (port->type != kTranslatedType) {
        return refuse(kUntranslated);
    }
    // Someone bound it by hand, or chose to bind it by hand only: not ours to take.
    if (port->driver == kRawDriver || port->bindMode != "auto") {
        return refuse(kInUse);
    }
    if (!RawDriverAvailable(roots_) && !(loadRawDriver_ && loadRawDriver_())) {
        return refuse(kNoRawDriver);
    }
    const std::string original = IsDriverName(port->driver) ? port->driver : kRescan;
    if (!WriteDriverControl(*port, kRawDriver)) {
        Restore(*port, original);
        return refuse(kBindFailed);
    }
    std::optional<std::string> node = RawNodeName(*port);
    for (int waited = 0; !node && waited < nodeWaitMs_; waited += kNodeWaitStepMs) {
        SleepMs(kNodeWaitStepMs);
        node = RawNodeName(*port);
    }
    const int fd = node ? OpenRawNode(roots_, *port, *node) : -1;
    if (fd < 0) {
        Restore(*port, original);
        return refuse(node ? kOpenFailed : kBindFailed);
    }
    holding_ = true;
    originalDriver_ = original;
    leaseEnd_ = nowMs + leaseMs_;
    return {std::string(kOk), fd};
}

KbdPortSession::Reply KbdPortSession::Refuse(std::string_view reason) const {
    return {std::string(kErrorPrefix) + std::string(reason)};
}

void KbdPortSession::Tick(std::int64_t nowMs) {
    if (holding_ && nowMs >= leaseEnd_) {
        GiveBack();
    }
}

std::optional<std::int64_t> KbdPortSession::LeaseDeadline() const {
    return holding_ ? std::optional<std::int64_t>(leaseEnd_) : std::nullopt;
}

void KbdPortSession::GiveBack() {
    if (!holding_) {
        return;
    }
    holding_ = false;
    if (const std::optional<SerioPort> port = FindKeyboardPort(roots_)) {
        Restore(*port, originalDriver_);
    }
    DropLock();
}

void KbdPortSession::Restore(const SerioPort& port, const std::string& driver) {
    for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
        if (WriteDriverControl(port, driver)) {
            return;
        }
        SleepMs(kRestoreRetryMs);
    }
    // The kernel rescans a port without a driver at the next byte the keyboard sends, so
    // the keyboard still comes back at the next key press.
}

}  // namespace zt::kbdport
