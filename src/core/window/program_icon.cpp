#include "program_icon.h"

#include <QPixmap>

namespace zt {

QIcon ProgramIcon() {
    // Built from pixmaps, as the menu pictures are: naming the files would have Qt look
    // through its icon-engine plug-ins first, at start-up.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128}) {
        icon.addPixmap(QPixmap(QStringLiteral(":/icon/zeptool-%1.png").arg(size), "PNG"));
    }
    return icon;
}

}  // namespace zt
