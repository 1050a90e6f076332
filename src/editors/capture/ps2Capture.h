#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "comm/device_busy.h"
#include "set1Decoder.h"

class QKeyEvent;

namespace zt {

class TPS2_LinkLayer;
class UiServices;

// The program's key capture: while a key capture edit has the focus, every key the user
// presses reaches the edit as a key number instead of reaching a window, and the keyboard on
// the PS/2 port is read through the PS/2 link when that link can be opened (its driver then
// keeps the keyboard's bytes from the system).
//
// Key events of the window system are taken by an application event filter, so Tab, Escape
// and the shortcuts of menus and dialogs are captured too; the focus leaves the edit by the
// mouse. Keys that the desktop keeps for itself (switching windows, for example) never reach
// the program and cannot be captured. A key held down is reported once.
//
// X11 repeats a held key as a release and a press that carry the same time. Qt marks such a
// pair as a repeat only when the press is already queued behind the release; on a busy machine
// it may come later. So a release that carries a time is held back for kReleaseHoldMs (or
// until the next key event, or the capture's stop): a press of the same key with the same time
// makes the two a repeat, and anything else lets the release through first.
//
// The capture holds the PS/2 link only while it polls it. A device operation makes it let the
// link go (it goes on taking key events, which hold no link), and while an operation holds the
// device the link is not opened.
class TPS2_Capture final : public QObject, public LinkHolder {
    Q_OBJECT
  public:
    static constexpr int kPollIntervalMs = 100;
    // The most one poll reads from the link.
    static constexpr std::size_t kReadSize = 256;
    // How long a release waits for the press that would make it the window system's repeat.
    static constexpr int kReleaseHoldMs = 30;

    // link: the PS/2 link layer; none: key events alone.
    TPS2_Capture(TPS2_LinkLayer* link, DeviceBusy& busy, UiServices& ui);
    ~TPS2_Capture() override;
    TPS2_Capture(const TPS2_Capture&) = delete;
    TPS2_Capture& operator=(const TPS2_Capture&) = delete;

    // A key went down or up (key number 1..143). The receiver answers false when it can take
    // no more: the capture then stops and tells the user.
    std::function<bool(int key, bool down)> OnKey;
    // A byte from the PS/2 link that is no key's code (status bytes included).
    std::function<void(std::uint8_t byte)> OnUnknownByte;
    // Every byte read from the PS/2 link, and the set-1 bytes of every key event taken from
    // the window system.
    std::function<void(std::uint8_t byte)> OnByte;

    // Starts taking key events and, when the link opens, polling it every kPollIntervalMs.
    void Start();
    // Reports a release still held back, then stops both; the link is closed when it was
    // open.
    void Stop();
    bool Capturing() const { return capturing_; }
    bool Polling() const { return polling_; }

    // One poll of the PS/2 link, as the timer runs it.
    void Poll();

    // Closes the link for a device operation; key events are still taken.
    void ReleaseLinks() override;

    // Tells the user that the receiver can take no more, as a capture that fills it does:
    // for the commands of a key edit that add items.
    void TellFull();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void TakeKeyEvent(const QKeyEvent& event);
    // The key's set-1 bytes to OnByte, then the key to OnKey; stops when the receiver is full.
    void Deliver(int key, bool down);
    void DeliverHeldRelease();
    // Reports a key unless it is a press of the key last pressed (the keyboard's repeat);
    // false when the receiver is full.
    bool Report(int key, bool down);
    void CloseLink();
    // The receiver can take no more: stop and tell the user.
    void StopFull();

    TPS2_LinkLayer* link_;
    DeviceBusy& busy_;
    UiServices& ui_;
    QTimer timer_;
    bool capturing_ = false;
    bool polling_ = false;
    Set1StreamDecoder decoder_;
    int lastDownKey_ = 0;

    struct HeldRelease {
        int key;
        std::uint64_t timestamp;
    };
    std::optional<HeldRelease> heldRelease_;
    QTimer releaseTimer_;
};

}  // namespace zt
