#include "ps2Capture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <array>
#include <span>

#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/links/ll_ps2.h"
#include "comm/ll_template.h"
#include "comm/placement.h"
#include "captureTexts.h"
#include "keyEventMapping.h"
#include "model/KeyConsts.h"

namespace zt {

TPS2_Capture::TPS2_Capture(TPS2_LinkLayer* link, DeviceBusy& busy, UiServices& ui)
    : link_(link), busy_(busy), ui_(ui) {
    timer_.setInterval(kPollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(kReleaseHoldMs);
    connect(&releaseTimer_, &QTimer::timeout, this, [this] { DeliverHeldRelease(); });
    busy_.AddLinkHolder(*this);
}

TPS2_Capture::~TPS2_Capture() {
    Stop();
    busy_.RemoveLinkHolder(*this);
}

void TPS2_Capture::Start() {
    if (!capturing_) {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->installEventFilter(this);
        }
        capturing_ = true;
    }
    lastDownKey_ = 0;
    heldRelease_.reset();
    releaseTimer_.stop();
    decoder_.Reset();
    // Without the driver, with the port in use, while a device operation runs, or where opening
    // the port would first ask for a password, the key events alone are captured; nothing is
    // reported. Focusing an edit must never bring up a password prompt.
    if (link_ != nullptr && !polling_ && !busy_.IsBusy() && !link_->OpenNeedsAuthorization()) {
        TPS2DevicePlacement placement;
        if (link_->Open(placement) == rc::kOk) {
            polling_ = true;
            timer_.start();
        }
    }
}

void TPS2_Capture::Stop() {
    DeliverHeldRelease();
    CloseLink();
    if (capturing_) {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->removeEventFilter(this);
        }
        capturing_ = false;
    }
}

void TPS2_Capture::ReleaseLinks() {
    CloseLink();
}

void TPS2_Capture::CloseLink() {
    if (!polling_) {
        return;
    }
    timer_.stop();
    polling_ = false;
    link_->Close();
}

void TPS2_Capture::StopFull() {
    Stop();
    ShowCaptureFull(ui_);
}

void TPS2_Capture::TellFull() {
    ShowCaptureFull(ui_);
}

bool TPS2_Capture::Report(int key, bool down) {
    const bool repeat = down && key == lastDownKey_;
    if (down) {
        lastDownKey_ = key;
    } else if (key == lastDownKey_) {
        lastDownKey_ = 0;
    }
    if (repeat || !OnKey) {
        return true;
    }
    return OnKey(key, down);
}

void TPS2_Capture::Poll() {
    if (!polling_) {
        return;
    }
    std::array<std::uint8_t, kReadSize> buffer{};
    std::size_t got = 0;
    // A read that fails is tried again at the next tick.
    if (link_->Read(buffer, got) != rc::kOk || got == 0) {
        return;
    }
    const std::size_t stored = decoder_.Feed(std::span(buffer).first(got));
    for (std::size_t i = 0; i < stored && OnByte; ++i) {
        OnByte(buffer[i]);
    }
    Set1Event event;
    // A receiver may stop the capture on the way.
    while (polling_ && decoder_.Next(event)) {
        if (event.What == Set1Event::Kind::UnknownByte) {
            if (OnUnknownByte) {
                OnUnknownByte(event.Byte);
            }
        } else if (!Report(event.Key, event.What == Set1Event::Kind::KeyDown)) {
            StopFull();
            return;
        }
    }
}

bool TPS2_Capture::eventFilter(QObject* watched, QEvent* event) {
    if (!capturing_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Taken by the capture: no shortcut of a menu or dialog fires.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The window first, then the widget, would each get the same event: taking it at
            // the first stops it there, so every key is seen once.
            TakeKeyEvent(static_cast<const QKeyEvent&>(*event));
            event->accept();
            return true;
        default:
            return QObject::eventFilter(watched, event);
    }
}

void TPS2_Capture::TakeKeyEvent(const QKeyEvent& event) {
    // The window system repeats a held key (on X11 as a release and a press): one report.
    if (event.isAutoRepeat()) {
        return;
    }
    const int key = KeyFromKeyEvent(
        {event.nativeScanCode(), event.nativeVirtualKey(), event.key(), event.modifiers()});
    if (key == 0) {
        return;
    }
    const bool down = event.type() == QEvent::KeyPress;
    const std::uint64_t timestamp = event.timestamp();
    if (heldRelease_) {
        if (down && heldRelease_->key == key && heldRelease_->timestamp == timestamp) {
            // The repeat that Qt did not see as one.
            heldRelease_.reset();
            releaseTimer_.stop();
            return;
        }
        DeliverHeldRelease();
        if (!capturing_) {
            return;  // the receiver was full
        }
    }
    // An event without a time (one the program made itself) cannot be half of a repeat.
    if (!down && timestamp != 0) {
        heldRelease_ = HeldRelease{key, timestamp};
        releaseTimer_.start();
        return;
    }
    Deliver(key, down);
}

void TPS2_Capture::DeliverHeldRelease() {
    if (!heldRelease_) {
        return;
    }
    const int key = heldRelease_->key;
    heldRelease_.reset();
    releaseTimer_.stop();
    Deliver(key, false);
}

void TPS2_Capture::Deliver(int key, bool down) {
    const TKeyRecord& record = *KeyRecordOf(key);
    const TScanCode& code = down ? record.Set1Make : record.Set1Break;
    if (OnByte && code.IsCode()) {
        for (const std::uint8_t byte : code.View()) {
            OnByte(byte);
        }
    }
    if (!Report(key, down)) {
        StopFull();
    }
}

}  // namespace zt
