/*
 * Builds the fixed-size "Please wait" window with a 0..100 bar and a Cancel button. Cancel and
 * closing the window only set the flag that Cancelled reports. Reset clears the flag and the bar
 * before the window is reused.
 */
#include "progressform.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include "base/languages.h"
#include "base/sharedstrings.h"

namespace zt {
namespace {
int captionId = -1;
}

void TfrmProgressForm::RegisterTexts() {
    captionId = RegisterText("Please wait. Working.....", "Пожалуйста подождите.....");
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close, minimize or
// maximize button.
TfrmProgressForm::TfrmProgressForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton(this)) {
    setWindowTitle(QString::fromStdString(Text(captionId)));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    cancel_->setText(QString::fromStdString(SharedText(Shared::Cancel)));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(bar_, 1);
    layout->addWidget(cancel_);
    // The window is fixed at 278x30, a single row holding the stretched bar and the button.
    setFixedSize(278, 30);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

// Values outside 0..100 are clamped: 120 shows 100 and -5 shows 0.
void TfrmProgressForm::SetPercent(int percent) { bar_->setValue(std::clamp(percent, 0, 100)); }

void TfrmProgressForm::Reset() {
    cancelled_ = false;
    // Reset does not show or hide the window.
    bar_->setValue(0);
}

void TfrmProgressForm::closeEvent(QCloseEvent* event) {
    // Closing the window by any means cancels the running operation.
    cancelled_ = true;
    QDialog::closeEvent(event);
}

}  // namespace zt
