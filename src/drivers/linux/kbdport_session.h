#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drivers/linux/serio_sysfs.h"

namespace zt::kbdport {

// The privileged helper's whole job, without its socket: take the i8042 keyboard port from
// the system's driver and bind it to serio_raw for the program, open the raw device for it,
// and give the keyboard back to the system whenever the program lets go, stops talking to
// it (the lease lapses) or is gone. It accepts three requests and takes nothing from the
// program but their names: no path, no driver name.
class KbdPortSession {
  public:
    struct Reply {
        std::string text;
        int fd = -1;  // the raw device to hand over; the caller closes it once sent
    };

    // leaseMs: how long the port stays bound without a request from the program.
    // loadRawDriver: loads serio_raw when the kernel does not know it yet; true when done.
    // nodeWaitMs: how long a device node that serio_raw has not yet created is waited for.
    KbdPortSession(Roots roots, int leaseMs, std::function<bool()> loadRawDriver,
                   int nodeWaitMs = 1000);
    ~KbdPortSession();
    KbdPortSession(const KbdPortSession&) = delete;
    KbdPortSession& operator=(const KbdPortSession&) = delete;

    // At start: a port left on serio_raw by a helper that died is given back. Only a binding
    // a helper made itself counts (its record is still there and the port still binds
    // automatically): a port an administrator bound to serio_raw by hand is left alone.
    void RepairStaleBinding();

    Reply Handle(std::string_view request, std::int64_t nowMs);
    // Gives the port back when the lease has lapsed.
    void Tick(std::int64_t nowMs);
    std::optional<std::int64_t> LeaseDeadline() const;
    bool Holding() const { return holding_; }
    // Gives the port back if it is held (the program is gone, or the helper is stopped).
    void GiveBack();

  private:
    Reply Acquire(std::int64_t nowMs);
    Reply Refuse(std::string_view reason) const;
    bool TakeLock();
    void DropLock();
    // Binds the system's driver (the one found at acquire, or whichever matches) again;
    // false when the kernel refused every attempt.
    bool Restore(const SerioPort& port, const std::string& driver);
    // The record of a binding made for the program, written before the port is bound and
    // removed once it is given back, so that a helper that died leaves it behind.
    bool RecordBinding(const SerioPort& port);
    bool BindingRecorded(const SerioPort& port) const;
    void ForgetBinding();

    Roots roots_;
    int leaseMs_;
    std::function<bool()> loadRawDriver_;
    int nodeWaitMs_;
    int lockFd_ = -1;
    bool holding_ = false;
    std::string originalDriver_;
    std::int64_t leaseEnd_ = 0;
};

// Where a helper records the port it bound (in the run folder of the roots).
std::string BindingRecordPath(const Roots& roots);

}  // namespace zt::kbdport
