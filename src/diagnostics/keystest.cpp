/*
 * Runs the keyboard test. The dialog's Execute opens a modal TfrmKeysTest on the shared PS/2
 * capture. The form has DEC, HEX and Keys pages plus a notepad. UpdateCapture starts the capture
 * only while the form is visible, active and showing a page other than the notepad. StartCapture
 * installs callbacks that send bytes and key events to the shown page, and StopCapture stops the
 * capture before clearing them. capturing_ lets both be called repeatedly without effect.
 */
#include "diagnostics/keystest.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "diagnostics/testEdits.h"
#include "editors/capture/captureTexts.h"
#include "editors/capture/ps2Capture.h"

namespace zt {
namespace {

struct KeysTestTexts {
    int caption = -1;
    int keys = -1;
};

KeysTestTexts& Texts() {
    // The ids stay -1 until RegisterTexts fills them.
    static KeysTestTexts texts;
    return texts;
}

QString TextOf(int id) {
    return QString::fromStdString(Text(id));
}

constexpr int kWidth = 480;
constexpr int kHeight = 320;

}  // namespace

void TKeyTestDialog::RegisterTexts() {
    Texts().caption =
        RegisterText("PS/2 and USB devices testing", "Тестирование PS/2 и USB устройств");
    Texts().keys = RegisterText("Keys", "Клавиши");
}

TKeyTestDialog::TKeyTestDialog(TPS2_Capture& capture)
    : TAbstractTestDialog(Text(Texts().caption)), capture_(capture) {}

void TKeyTestDialog::Execute(const TDeviceInfo* /*device*/) {
    // The device is ignored; the form is modal and its destructor stops the capture.
    TfrmKeysTest form(capture_, QApplication::activeWindow());
    form.exec();
}

TfrmKeysTest::TfrmKeysTest(TPS2_Capture& capture, QWidget* parent)
    : QDialog(parent), capture_(capture), pcTestModes_(new QTabWidget), mmTest_(new TTestMemo) {
    setWindowTitle(TextOf(Texts().caption));
    resize(kWidth, kHeight);
    const std::array<QString, 3> titles{QStringLiteral("DEC"), QStringLiteral("HEX"),
                                        TextOf(Texts().keys)};
    // edits_ holds three pages (DEC, HEX, Keys) at indexes 0 to 2, matching Page; the notepad is
    // added last, at kNotepadPage.
    for (std::size_t page = 0; page < edits_.size(); ++page) {
        edits_[page] = new TTestKeyEdit;
        pcTestModes_->addTab(edits_[page], titles[page]);
    }
    // Only the HEX page shows its codes in hexadecimal.
    edits_[kHexPage]->SetHexCodes(true);
    pcTestModes_->addTab(mmTest_, SharedCaption(Shared::Notepad));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcTestModes_);
    // A tab change re-checks the capture: moving to the notepad stops it, so ordinary typing
    // reaches the memo.
    connect(pcTestModes_, &QTabWidget::currentChanged, this, [this] { UpdateCapture(); });
}

TfrmKeysTest::~TfrmKeysTest() {
    // Returns the capture's callbacks before the form, which they point into, is destroyed.
    StopCapture();
}

void TfrmKeysTest::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) {
        return;
    }
    if (!isActiveWindow()) {
        // At once, before the window that becomes active starts a capture of its own.
        StopCapture();
        return;
    }
    // After the window that was active has let its own capture go (it learns of losing the
    // focus only after this window hears it is active).
    QTimer::singleShot(0, this, [this] { UpdateCapture(); });
}

void TfrmKeysTest::hideEvent(QHideEvent* event) {
    StopCapture();
    QDialog::hideEvent(event);
}

void TfrmKeysTest::UpdateCapture() {
    const int page = pcTestModes_->currentIndex();
    if (isVisible() && isActiveWindow() && page != kNotepadPage) {
        StartCapture();
    } else {
        StopCapture();
    }
    // Focus moves to the shown page only while the window is active, even when the capture stays
    // off.
    if (QWidget* shown = pcTestModes_->currentWidget(); shown != nullptr && isActiveWindow()) {
        shown->setFocus(Qt::OtherFocusReason);
    }
}

void TfrmKeysTest::StartCapture() {
    // Keeps a second call from installing the callbacks again and restarting the capture.
    if (capturing_) {
        return;
    }
    capturing_ = true;
    capture_.OnByte = [this](std::uint8_t byte) {
        // The page is read per byte; bytes are shown on the DEC or HEX page only.
        const int page = pcTestModes_->currentIndex();
        if (page == kDecPage || page == kHexPage) {
            edits_[page]->AddByte(byte);
        }
    };
    capture_.OnKey = [this](int key, bool down) {
        // Key events are shown only on the Keys page.
        if (pcTestModes_->currentIndex() == kKeysPage) {
            edits_[kKeysPage]->AddKeyEvent(key, down);
        }
        return true;  // the edits make room for themselves
    };
    // The callbacks are set before Start, so nothing that arrives at once is lost.
    capture_.Start();
}

void TfrmKeysTest::StopCapture() {
    if (!capturing_) {
        return;
    }
    capturing_ = false;
    // A release the capture still holds back reaches the page shown, then nothing more.
    capture_.Stop();
    capture_.OnByte = nullptr;
    capture_.OnKey = nullptr;
}

}  // namespace zt
