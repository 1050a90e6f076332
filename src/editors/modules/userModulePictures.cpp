/*
 * Makes the icons of the user dialogs' buttons: two from the :/buttons resource images, each at
 * normal and @2x density, and two taken from the menus' own images.
 */
#include "userModulePictures.h"

#include <QPixmap>

#include "core/window/menu_images.h"

namespace zt {
namespace {

// Our own pictures (tools/artwork draws them) from the resources, at both densities.
QIcon ButtonPicture(QLatin1StringView name) {
    const auto picture = [name](QLatin1StringView density) {
        return QPixmap(QStringLiteral(":/buttons/%1%2.png").arg(name, density), "PNG");
    };
    QIcon icon(picture(QLatin1StringView()));
    icon.addPixmap(picture(QLatin1StringView("@2x")));
    return icon;
}

}  // namespace

QIcon ScanFingerPicture() {
    return ButtonPicture(QLatin1StringView("scan_finger"));
}

QIcon ReadKeyPicture() {
    return ButtonPicture(QLatin1StringView("read_key"));
}

QIcon OpenFilePicture() {
    return MenuImage(kMenuImageOpen);
}

QIcon SaveFilePicture() {
    return MenuImage(kMenuImageSave);
}

}  // namespace zt
