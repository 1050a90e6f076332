#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace zt {

// Something that holds a link outside the device operations: the key and character captures
// of the editors, which read the PS/2 and RS232 links while the user edits a macro.
class LinkHolder {
  public:
    virtual ~LinkHolder() = default;
    // A device operation is starting: let go of every link now, and tell whoever relies on
    // the capture that it has stopped.
    virtual void ReleaseLinks() = 0;
};

// One device operation at a time. Exchanges pump the event loop so that Cancel buttons
// work, and so a second command could start from a menu while the first still holds a
// link. Every device operation (a search, an upload, a download, ...) holds a BusyGuard
// for its whole run, and the user interface, told when the device is taken and let go,
// takes no other command meanwhile; should a second one start all the same, it finds the
// device busy and is refused with result 4. Operations do not nest: one that hands over to
// another (an upload that opens a device test) lets its guard go first.
//
// A link is never used by two owners at once: every operation that takes the device first
// makes the link holders (the captures) let go of their links, and a capture does not open a
// link while an operation holds the device.
class DeviceBusy {
  public:
    DeviceBusy() = default;
    DeviceBusy(const DeviceBusy&) = delete;
    DeviceBusy& operator=(const DeviceBusy&) = delete;

    bool IsBusy() const { return busy_; }

    // Told true when an operation takes the device and false when it lets it go.
    void OnBusyChanged(std::function<void(bool busy)> changed) { changed_ = std::move(changed); }

    // A holder stays registered until it removes itself; it must do so before it is destroyed.
    void AddLinkHolder(LinkHolder& holder) { holders_.push_back(&holder); }
    void RemoveLinkHolder(LinkHolder& holder) { std::erase(holders_, &holder); }

    // Makes every holder let go of its links. A device operation does this through its
    // BusyGuard; it is also the one call for anything else that must have the links free.
    void ReleaseLinks() {
        // A holder may unregister another while it lets go: walk a copy.
        const std::vector<LinkHolder*> holders = holders_;
        for (LinkHolder* holder : holders) {
            if (std::find(holders_.begin(), holders_.end(), holder) != holders_.end()) {
                holder->ReleaseLinks();
            }
        }
    }

  private:
    friend class BusyGuard;
    void SetBusy(bool busy) {
        busy_ = busy;
        if (changed_) {
            changed_(busy);
        }
    }

    bool busy_ = false;
    std::vector<LinkHolder*> holders_;
    std::function<void(bool busy)> changed_;
};

// Holds the device for one operation when it was free, and lets it go when destroyed. Taking
// the device tells the user interface and stops every capture that holds a link.
class BusyGuard {
  public:
    explicit BusyGuard(DeviceBusy& busy) : busy_(busy.busy_ ? nullptr : &busy) {
        if (busy_ != nullptr) {
            busy_->SetBusy(true);
            busy_->ReleaseLinks();
        }
    }
    ~BusyGuard() {
        if (busy_ != nullptr) {
            busy_->SetBusy(false);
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
