#include "portCaptureSwitch.h"

#include <QCheckBox>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "comm/links/ll_rs232.h"
#include "comm/placement.h"
#include "captureTexts.h"
#include "editAsciiCapture.h"
#include "rs232Capture.h"

namespace zt {

TPortCaptureSwitch::TPortCaptureSwitch(QWidget& form, QPoint place, TRS232_Capture* capture,
                                       TRS232_LinkLayer* link, UiServices& ui,
                                       TCustomAsciiCaptureEdit& first,
                                       TCustomAsciiCaptureEdit& second)
    : box_(*new QCheckBox(SharedCaption(Shared::DataFromComPort), &form)),
      capture_(capture),
      link_(link),
      ui_(ui),
      first_(first),
      second_(second) {
    box_.move(place);
    box_.adjustSize();
    box_.setEnabled(capture_ != nullptr && link_ != nullptr);
    // An edit found full by typing or its menu tells the user what a capture that fills it
    // tells.
    for (TCustomAsciiCaptureEdit* edit : {&first_, &second_}) {
        edit->SetOnFull([&ui] { ShowCaptureFull(ui); });
    }
    connect(&box_, &QCheckBox::clicked, this, &TPortCaptureSwitch::Toggled);
}

TPortCaptureSwitch::~TPortCaptureSwitch() {
    Stop();
    // The capture outlives the forms: it must not call into this one any more.
    if (bound_ && capture_ != nullptr) {
        capture_->OnByte = nullptr;
        capture_->OnStopped = nullptr;
    }
}

bool TPortCaptureSwitch::Owns() const {
    return started_ && capture_ != nullptr && capture_->Running();
}

void TPortCaptureSwitch::Stop() {
    if (Owns()) {
        capture_->Stop();
    }
    started_ = false;
    box_.setChecked(false);
}

void TPortCaptureSwitch::Toggled(bool checked) {
    if (!checked) {
        Stop();
        return;
    }
    if (capture_ == nullptr || link_ == nullptr) {
        box_.setChecked(false);
        return;
    }
    // The capture is the program's one: another form may have left it running.
    capture_->Stop();
    TRS232DevicePlacement placement;
    int result = link_->SelectPlacement(placement);
    if (result == rc::kOk) {
        FeedCaptureIntoFocusedEdit(*capture_, [this]() -> TCustomAsciiCaptureEdit* {
            if (first_.hasFocus()) {
                return &first_;
            }
            return second_.hasFocus() ? &second_ : nullptr;
        });
        bound_ = true;
        capture_->OnStopped = [this](int) {
            started_ = false;
            box_.setChecked(false);
        };
        result = capture_->Start(placement);
    }
    ShowErrorMessage(ui_, result);
    started_ = result == rc::kOk;
    box_.setChecked(started_);
}

}  // namespace zt
