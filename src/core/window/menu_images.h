#pragma once

#include <QIcon>

namespace zt {

// The file commands' places in the list.
inline constexpr int kMenuImageNew = 0;
inline constexpr int kMenuImageOpen = 1;
inline constexpr int kMenuImageSave = 2;
inline constexpr int kMenuImageSaveAs = 3;
// The Upload command's, after the pictures the root menus use.
inline constexpr int kMenuImageUpload = 10;
// How many pictures the list holds.
inline constexpr int kMenuImageCount = 11;

// The picture of a menu command by its index in the program's menu picture list (the root
// menus of the projects name theirs by index); an empty icon for an index without one.
QIcon MenuImage(int index);

}  // namespace zt
