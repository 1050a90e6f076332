/*
 * Builds a fixed-size, frameless, always-on-top window: a full-size picture label with version and
 * web-address labels along its bottom, centred on its screen and closed by a timer.
 */
#include "splash.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace zt {

TfrmSplash::TfrmSplash(const QImage& picture, const QString& webAddress)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(kSize);
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    // The text labels, created later, stack above this full-size label.
    logo->setGeometry(rect());
    if (!picture.isNull()) {
        logo->setPixmap(QPixmap::fromImage(picture));
    }
    auto* version = new QLabel(QString::fromLatin1(kVersion), this);
    version->setObjectName(QStringLiteral("lblVer"));
    version->setGeometry(12, 206, 120, 20);
    auto* web = new QLabel(webAddress, this);
    web->setObjectName(QStringLiteral("lblWWW"));
    web->setGeometry(150, 206, 160, 20);
    web->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (const QScreen* screen = this->screen()) {
        move(screen->geometry().center() - rect().center());
    }
    // Tied to this widget, the timer never fires for a splash already freed.
    QTimer::singleShot(kLifetimeMs, this, &QWidget::close);
}

}  // namespace zt
