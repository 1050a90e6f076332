#pragma once

namespace zt {

// One device operation at a time. Exchanges pump the event loop so that Cancel buttons
// work, and so a second command could start from a menu while the first still holds a
// link. Every device operation (a search, an upload, a download, ...) holds a BusyGuard
// for its whole run; a second one finds the device busy and is refused with result 4.
// Operations do not nest: one that hands over to another (an upload that opens a device
// test) lets its guard go first.
class DeviceBusy {
  public:
    DeviceBusy() = default;
    DeviceBusy(const DeviceBusy&) = delete;
    DeviceBusy& operator=(const DeviceBusy&) = delete;

    bool IsBusy() const { return busy_; }

  private:
    friend class BusyGuard;
    bool busy_ = false;
};

// Holds the device for one operation when it was free, and lets it go when destroyed.
class BusyGuard {
  public:
    explicit BusyGuard(DeviceBusy& busy) : busy_(busy.busy_ ? nullptr : &busy) {
        if (busy_ != nullptr) {
            busy_->busy_ = true;
        }
    }
    ~BusyGuard() {
        if (busy_ != nullptr) {
            busy_->busy_ = false;
        }
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // False when another operation holds the device: the caller answers 4 and does nothing.
    bool Acquired() const { return busy_ != nullptr; }

  private:
    DeviceBusy* busy_;
};

}  // namespace zt
