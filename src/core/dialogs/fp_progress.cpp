/*
 * Builds the borderless progress window from fixed pixel areas laid over a background picture.
 * When a picture is given, the window's shape is cut from it by its key colour. ShowProgress
 * resets the window, centres it, ties it to any running modal dialog so its Cancel button takes
 * clicks, and shows it. hideEvent undoes that tie. The caller drives the window through the
 * setters and polls Cancelled, which only the Cancel button sets.
 */
#include "fp_progress.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRegion>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include "base/languages.h"
#include "base/sharedstrings.h"

namespace zt {
namespace {

int captionId = -1;

// Child geometry in window pixels; the background label covers the whole 186x120 window, so the
// other areas sit over that same picture.
constexpr QSize kWindowSize(186, 120);
constexpr QRect kPictureArea(6, 20, 55, 81);
constexpr QRect kCommentArea(68, 9, 81, 104);
constexpr QRect kCancelArea(155, 17, 25, 89);
constexpr QRect kBarArea(7, 104, 51, 10);

// "Cancel" written top to bottom, one character per line.
QString Vertical(const QString& text) {
    QStringList characters;
    for (const QChar c : text) {
        characters << QString(c);
    }
    return characters.join(QLatin1Char('\n'));
}

}  // namespace

QRegion ShapeFromKeyColour(const QImage& picture) {
    // Converting to RGB32 gives every pixel full opacity, so pixels are compared by colour alone,
    // whatever the input format.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRegion region(0, 0, image.width(), image.height());
    // A null image yields a 0x0 rectangle, which is an empty region.
    if (image.isNull()) {
        return region;
    }
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        int x = 0;
        while (x < image.width()) {
            if (image.pixel(x, y) != key) {
                ++x;
                continue;
            }
            // Cuts each run of key-coloured pixels as a single one-pixel-high rectangle. A row
            // "KAAK" with key K loses x=0 and x=3, each one pixel wide.
            const int start = x;
            while (x < image.width() && image.pixel(x, y) == key) {
                ++x;
            }
            region -= QRegion(start, y, x - start, 1);
        }
    }
    return region;
}

void TfrmFPProgress::RegisterTexts() { captionId = RegisterText("Working....", "Выполняется...."); }

TfrmFPProgress::TfrmFPProgress(const QImage& background, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      background_(new QLabel(this)),
      picture_(new QLabel(this)),
      comment_(new QLabel(this)),
      bar_(new QProgressBar(this)),
      cancel_(new QToolButton(this)) {
    setWindowTitle(QString::fromStdString(Text(captionId)));
    setFixedSize(kWindowSize);
    background_->setGeometry(QRect(QPoint(0, 0), kWindowSize));
    if (!background.isNull()) {
        background_->setPixmap(QPixmap::fromImage(background));
        setMask(ShapeFromKeyColour(background));
    } else {
        // Without a background picture there is no mask, and the window fills its own background
        // instead.
        setAutoFillBackground(true);
    }
    picture_->setGeometry(kPictureArea);
    comment_->setGeometry(kCommentArea);
    comment_->setAlignment(Qt::AlignCenter);
    comment_->setWordWrap(true);
    bar_->setGeometry(kBarArea);
    bar_->setTextVisible(false);
    cancel_->setGeometry(kCancelArea);
    cancel_->setText(Vertical(QString::fromStdString(SharedText(Shared::Cancel))));
    // The button only sets the flag. It neither hides the window nor stops any work; the caller
    // has to poll Cancelled.
    connect(cancel_, &QToolButton::clicked, this, [this] { cancelled_ = true; });
    ClearPicture();
}

void TfrmFPProgress::ShowProgress() {
    cancelled_ = false;
    comment_->clear();
    ClearPicture();
    if (const QScreen* display = screen()) {
        // Centres on the available area of the screen the window is on. If there is no screen, the
        // window keeps its position.
        move(display->availableGeometry().center() - rect().center());
    }
    BelongToModalDialog();
    show();
    raise();
}

void TfrmFPProgress::BelongToModalDialog() {
    // A fingerprint or a key taken from a user dialog: while a modal dialog runs, a window
    // outside it takes no clicks, and the Cancel button would not work. The window then
    // belongs to the dialog, for as long as it is shown.
    QWidget* modal = QApplication::activeModalWidget();
    // winId creates the native window, so windowHandle is not null even before the first show.
    winId();
    if (QWindow* handle = windowHandle()) {
        // A window never becomes its own transient parent. With no modal dialog running, the tie
        // is cleared.
        handle->setTransientParent(modal != nullptr && modal != this ? modal->windowHandle()
                                                                     : nullptr);
    }
}

void TfrmFPProgress::hideEvent(QHideEvent* event) {
    // The dialog may go before the window is shown again.
    if (QWindow* handle = windowHandle()) {
        handle->setTransientParent(nullptr);
    }
    QWidget::hideEvent(event);
}

void TfrmFPProgress::SetPicture(const QImage* picture) {
    if (picture == nullptr) {
        ClearPicture();
        return;
    }
    // The picture is drawn at the top-left of a white 55x81 area. A larger picture is cropped to
    // that size; a smaller one leaves white margins at the right and bottom.
    QImage area(kPictureArea.size(), QImage::Format_RGB32);
    area.fill(Qt::white);
    QPainter painter(&area);
    painter.drawImage(0, 0, *picture);
    painter.end();
    picture_->setPixmap(QPixmap::fromImage(area));
}

void TfrmFPProgress::ClearPicture() {
    QImage area(kPictureArea.size(), QImage::Format_RGB32);
    area.fill(Qt::white);
    picture_->setPixmap(QPixmap::fromImage(area));
}

void TfrmFPProgress::SetComment(const QString& comment) { comment_->setText(comment); }

void TfrmFPProgress::SetProgress(int position, int maximum) {
    // A negative maximum gives the range 0..0. The position is clamped into the range: (150, 100)
    // shows 100, and (5, -3) shows 0.
    bar_->setRange(0, std::max(maximum, 0));
    bar_->setValue(std::clamp(position, 0, std::max(maximum, 0)));
}

}  // namespace zt
