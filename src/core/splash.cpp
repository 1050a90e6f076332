/*
 * Builds the start-up window: a fixed 320×240 frameless window kept above the others, with the
 * picture decoded at its own size, the version and the web address, centred on its screen and
 * closing itself after kLifetimeMs.
 */
#include "core/splash.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "core/img_manager.h"

namespace zt {

TfrmSplash::TfrmSplash(TImageManager& images, const QString& webAddress)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(320, 240);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgLogo"));
    // The picture fills the whole window; the two text labels are created after it, so they are
    // drawn over its bottom strip.
    picture->setGeometry(rect());
    // Decoded at the window's size: the splash shows it once, so it stays out of the cache.
    const QImage image = images.DecodeAtSize(QStringLiteral("splashlogo_jpg"), size());
    if (!image.isNull()) {
        picture->setPixmap(QPixmap::fromImage(image));
    }
    auto* version = new QLabel(QString::fromLatin1(kVersion), this);
    version->setObjectName(QStringLiteral("lblVer"));
    version->setGeometry(12, 206, 120, 20);
    auto* web = new QLabel(webAddress, this);
    web->setObjectName(QStringLiteral("lblWWW"));
    web->setGeometry(150, 206, 160, 20);
    web->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With a 1920×1080 screen the centres are (959,539) and (159,119), so the window goes to
    // (800,420); with no screen it stays where it was made.
    if (const QScreen* screen = this->screen()) {
        move(screen->geometry().center() - rect().center());
    }
    // The window is the timer's context, so the timer is dropped if the window is destroyed first;
    // close only hides it, and freeing stays with the owner.
    QTimer::singleShot(kLifetimeMs, this, &QWidget::close);
}

}  // namespace zt
