#include "rs232Capture.h"

#include <array>
#include <string>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/ll_template.h"
#include "captureTexts.h"

namespace zt {
TRS232_Capture::TRS232_Capture(TAbstractLinkLayer& link, DeviceBusy& busy, UiServices& ui)
    : link_(link), busy_(busy), ui_(ui) {
    timer_.setInterval(kPollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    busy_.AddLinkHolder(*this);
}

TRS232_Capture::~TRS232_Capture() {
    Stop();
    busy_.RemoveLinkHolder(*this);
}

int TRS232_Capture::Start(const TAbstractDevicePlacement& placement) {
    Stop();
    if (busy_.IsBusy()) {
        return rc::kInterfaceInUse;
    }
    const int opened = link_.Open(placement);
    if (opened == rc::kOk) {
        running_ = true;
        timer_.start();
    }
    return opened;
}

int TRS232_Capture::Stop() {
    if (!running_) {
        return rc::kOk;
    }
    timer_.stop();
    running_ = false;
    return link_.Close();
}

void TRS232_Capture::ReleaseLinks() {
    if (!running_) {
        return;
    }
    Stop();
    if (OnStopped) {
        OnStopped(rc::kInterfaceInUse);
    }
}

void TRS232_Capture::Fail(int result) {
    Stop();
    // The form shows the stopped capture before the message waits for the user.
    if (OnStopped) {
        OnStopped(result);
    }
    if (result == kStoppedFull) {
        ShowCaptureFull(ui_);
        return;
    }
    ui_.ShowMessage(
        SharedText(Shared::ErrorTitle),
        CaptureTextOf(CaptureText::PortFailed).toStdString() + "\n" + ErrorCodeToText(result),
        MessageIcon::Error, MessageButtons::Ok);
}

void TRS232_Capture::Poll() {
    bool received = false;
    const int result = ReadAvailable(received);
    if (received && OnPollEnd) {
        OnPollEnd();
    }
    if (result != rc::kOk) {
        Fail(result);
    }
}

int TRS232_Capture::ReadAvailable(bool& received) {
    // The link hands over at most 128 bytes per read: a poll reads until the port has nothing
    // more, so that a device talking at 115200 baud is not left further behind at every tick.
    for (int read = 0; read < kMaxReadsPerPoll && running_; ++read) {
        std::array<std::uint8_t, kReadSize> buffer{};
        std::size_t got = 0;
        const int result = link_.Read(buffer, got);
        if (result != rc::kOk) {
            // Nothing read on a failed read is trusted: the port is gone or broken.
            return result;
        }
        if (got == 0) {
            return rc::kOk;
        }
        for (std::size_t i = 0; i < got && running_; ++i) {
            received = true;
            if (OnByte && !OnByte(buffer[i])) {
                return kStoppedFull;
            }
        }
    }
    return rc::kOk;
}

}  // namespace zt
