/*
 * Runs the HID-mode stripe reader test: a command that takes the shared device lock and shows a
 * modal window. The window polls a TMsrHidReader on a repeating timer. Each tick looks for a
 * reader while none is connected, updates the directive line, and paints the track labels from any
 * swipe read. Showing the window clears the tracks and restarts the search, and hiding it stops
 * the timer before closing the reader. The text ids stay -1 until RegisterTexts runs.
 */
#include "diagnostics/msrusbhidtest.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include "base/cp1251.h"
#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/sharedstrings.h"
#include "comm/device_busy.h"
#include "comm/links/hid_input_devices.h"
#include "editors/capture/captureTexts.h"

namespace zt {
namespace {

struct ReaderTestTexts {
    int caption = -1;
    int formCaption = -1;
    int connectReader = -1;
    int swipeCard = -1;
};

// A function-local static, so the ids set by RegisterTexts are seen by the command and by every
// window.
ReaderTestTexts& Texts() {
    static ReaderTestTexts texts;
    return texts;
}

QString TextOf(int id) {
    return QString::fromStdString(Text(id));
}

const QColor kTrackRead(192, 220, 192);
const QColor kTrackNotRead(252, 164, 165);
constexpr int kTrackMinWidth = 420;
constexpr int kDirectivePointSize = 16;

}  // namespace

void TMSRHidTestDialog::RegisterTexts() {
    Texts().caption = RegisterText("USB Magnetic Stripe Reader testing (HID mode)",
                                   "Тестирование USB считывателя магнитных карт (режим HID)");
    Texts().formCaption = RegisterText("USB HID MSR test", "Тест USB HID считывателя");
    Texts().connectReader = RegisterText("Connect reader...", "Подключите считыватель...");
    Texts().swipeCard = RegisterText("Swipe card...", "Проведите картой...");
}

TMSRHidTestDialog::TMSRHidTestDialog(std::unique_ptr<HidInputDevices> devices, DeviceBusy& busy,
                                     UiServices& ui)
    : TAbstractTestDialog(Text(Texts().caption)),
      devices_(std::move(devices)),
      busy_(busy),
      ui_(ui) {}

TMSRHidTestDialog::~TMSRHidTestDialog() = default;

void TMSRHidTestDialog::Execute(const TDeviceInfo* /*device*/) {
    // Like every device operation, the test runs alone.
    const BusyGuard guard(busy_);
    if (!guard.Acquired()) {
        ShowErrorMessage(ui_, rc::kInterfaceInUse);
        return;
    }
    // The guard is held until exec returns, so nothing else takes the devices while the window is
    // open.
    TfrmMSRHID form(*devices_, QApplication::activeWindow());
    form.exec();
}

TfrmMSRHID::TfrmMSRHID(HidInputDevices& devices, QWidget* parent)
    : QDialog(parent), reader_(devices), directive_(new QLabel) {
    setWindowTitle(TextOf(Texts().formCaption));
    auto* layout = new QGridLayout(this);
    for (std::size_t track = 0; track < tracks_.size(); ++track) {
        const int row = static_cast<int>(track);
        auto* caption = new QLabel(SharedCaption(Shared::TrackPrefix) + QString::number(row + 1));
        tracks_[track] = new QLabel;
        tracks_[track]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Without an auto-filled background, the Window colour that PaintTrack sets would not
        // show.
        tracks_[track]->setAutoFillBackground(true);
        tracks_[track]->setMinimumWidth(kTrackMinWidth);
        tracks_[track]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        caption->setBuddy(tracks_[track]);
        layout->addWidget(caption, row, 0);
        layout->addWidget(tracks_[track], row, 1);
    }
    QFont large = directive_->font();
    large.setPointSize(kDirectivePointSize);
    large.setBold(true);
    directive_->setFont(large);
    directive_->setAlignment(Qt::AlignCenter);
    // The directive sits in the row after the last track (row 3 for three tracks) and spans both
    // columns.
    layout->addWidget(directive_, static_cast<int>(tracks_.size()), 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // The timer repeats, unlike a single shot, so Tick never has to restart it.
    tmrHID_.setInterval(kTimerMs);
    connect(&tmrHID_, &QTimer::timeout, this, [this] { Tick(); });
}

TfrmMSRHID::~TfrmMSRHID() = default;

void TfrmMSRHID::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (std::size_t track = 0; track < tracks_.size(); ++track) {
        PaintTrack(track, palette().color(QPalette::Button), {});
    }
    // Closing here makes every showing start by looking for the reader again, even if one was
    // connected when the window was last open.
    reader_.Close();
    tmrHID_.start();
}

void TfrmMSRHID::hideEvent(QHideEvent* event) {
    // The timer stops before the reader closes, so no tick can read between the two.
    tmrHID_.stop();
    reader_.Close();
    QDialog::hideEvent(event);
}

void TfrmMSRHID::Tick() {
    if (!reader_.Connected()) {
        reader_.Look();
    }
    // This is checked after Look, so the directive changes on the same tick a reader is found. It
    // falls back to the connect directive on the tick after a Read failed and closed the reader.
    directive_->setText(TextOf(reader_.Connected() ? Texts().swipeCard : Texts().connectReader));
    if (!reader_.Connected()) {
        return;
    }
    // A report that cannot be read out leaves the tracks as they were.
    if (const std::optional<SwipeReading> swipe = reader_.Read()) {
        ShowSwipe(*swipe);
    }
}

QString TfrmMSRHID::Directive() const {
    return directive_->text();
}

void TfrmMSRHID::ShowSwipe(const SwipeReading& swipe) {
    for (std::size_t track = 0; track < swipe.size(); ++track) {
        if (swipe[track].read) {
            PaintTrack(track, kTrackRead,
                       QString::fromStdString(Cp1251ToUtf8(swipe[track].characters)));
        } else {
            PaintTrack(track, kTrackNotRead, {});
        }
    }
}

void TfrmMSRHID::PaintTrack(std::size_t track, const QColor& colour, const QString& text) {
    QLabel& label = *tracks_[track];
    // The palette is copied, changed and set back; only the Window role changes, so the label
    // keeps its other colours.
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, colour);
    label.setPalette(palette);
    label.setText(text);
}

}  // namespace zt
