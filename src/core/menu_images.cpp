#include "core/menu_images.h"

#include <QApplication>
#include <QStyle>
#include <array>

namespace zt {

QIcon MenuImage(int index) {
    // Indexes of the program's menu pictures, in the order the root menus use them.
    static constexpr std::array<QStyle::StandardPixmap, 10> kPictures = {
        QStyle::SP_FileIcon,                // 0 new
        QStyle::SP_DialogOpenButton,        // 1 open
        QStyle::SP_DialogSaveButton,        // 2 save
        QStyle::SP_DriveFDIcon,             // 3 save as
        QStyle::SP_FileDialogDetailedView,  // 4 key labels
        QStyle::SP_ComputerIcon,            // 5 interface parameters
        QStyle::SP_DesktopIcon,             // 6 display parameters
        QStyle::SP_FileDialogContentsView,  // 7 character images
        QStyle::SP_FileDialogListView,      // 8 screen-saver grid
        QStyle::SP_ArrowDown,               // 9 font upload
    };
    if (index < 0 || index >= static_cast<int>(kPictures.size())) {
        return {};
    }
    return QApplication::style()->standardIcon(kPictures[static_cast<std::size_t>(index)]);
}

}  // namespace zt
