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

// The port's folder name under the serio bus ("serio0"), which stays the same until the
// machine restarts (and with it the run folder that holds the record).
std::string PortName(const SerioPort& port) {
    const std::size_t slash = port.path.rfind('/');
    return slash == std::string::npos ? port.path : port.path.substr(slash + 1);
}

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

std::string BindingRecordPath(const Roots& roots) {
    return roots.run + "/zeptool-kbdport.bound";
}

bool KbdPortSession::RecordBinding(const SerioPort& port) {
    const std::string name = PortName(port);
    const std::string path = BindingRecordPath(roots_);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, name.data(), name.size()) == static_cast<ssize_t>(name.size());
    ::close(fd);
    return written;
}

bool KbdPortSession::BindingRecorded(const SerioPort& port) const {
    const int fd = ::open(BindingRecordPath(roots_).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    char name[64];
    const ssize_t n = ::read(fd, name, sizeof name);
    ::close(fd);
    return n > 0 && std::string_view(name, static_cast<std::size_t>(n)) == PortName(port);
}

void KbdPortSession::ForgetBinding() {
    ::unlink(BindingRecordPath(roots_).c_str());
}

void KbdPortSession::RepairStaleBinding() {
    // A running helper holds the lock while it holds the port: its binding is not stale.
    if (!TakeLock()) {
        return;
    }
    const std::optional<SerioPort> port = FindKeyboardPort(roots_);
    if (!port || port->driver != kRawDriver) {
        ForgetBinding();  // nothing bound any more, whatever the record says
    } else if (BindingRecorded(*port) && port->bindMode == kAutomaticBinding &&
               Restore(*port, kRescan)) {
        ForgetBinding();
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
    if (port->driver == kRawDriver || port->bindMode != kAutomaticBinding) {
        return refuse(kInUse);
    }
    if (!RawDriverAvailable(roots_) && !(loadRawDriver_ && loadRawDriver_())) {
        return refuse(kNoRawDriver);
    }
    const std::string original = IsDriverName(port->driver) ? port->driver : kRescan;
    // A binding that could not be repaired after a crash is not made at all.
    if (!RecordBinding(*port)) {
        return refuse(kBindFailed);
    }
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

bool KbdPortSession::Restore(const SerioPort& port, const std::string& driver) {
    for (int attempt = 0; attempt < kRestoreAttempts; ++attempt) {
        if (WriteDriverControl(port, driver)) {
            ForgetBinding();
            return true;
        }
        SleepMs(kRestoreRetryMs);
    }
    // The kernel rescans a port without a driver at the next byte the keyboard sends, so
    // the keyboard still comes back at the next key press; should the port stay on serio_raw,
    // the record lets the next helper give it back.
    return false;
}

}  // namespace zt::kbdport
