#include "menu_images.h"

#include <QPixmap>
#include <array>

namespace zt {

QIcon MenuImage(int index) {
    // The program's own pictures (tools/artwork draws them), in the order the root menus use
    // them. They come from the resources and never from the desktop's icon theme, whose
    // look-up is slow at start-up and whose pictures differ from one desktop to the next.
    static constexpr std::array<const char*, kMenuImageCount> kPictures = {
        "new",           // 0
        "open",          // 1
        "save",          // 2
        "save_as",       // 3
        "key_labels",    // 4
        "interface",     // 5 interface parameters
        "display",       // 6 display parameters
        "characters",    // 7 character images
        "screen_saver",  // 8 screen-saver grid
        "font_upload",   // 9
        "upload",        // 10 the project's upload
    };
    if (index < 0 || index >= kMenuImageCount) {
        return {};
    }
    const QLatin1StringView name(kPictures[static_cast<std::size_t>(index)]);
    const auto picture = [name](QLatin1StringView density) {
        return QPixmap(QStringLiteral(":/menu/%1%2.png").arg(name, density), "PNG");
    };
    // Built from pixmaps, the icon is the plain pixmap engine: naming the file instead would
    // have Qt look through its icon-engine plug-ins first.
    QIcon icon(picture(QLatin1StringView()));
    icon.addPixmap(picture(QLatin1StringView("@2x")));
    return icon;
}

}  // namespace zt
