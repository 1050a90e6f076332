#pragma once

#include <QIcon>

namespace zt {

// The picture of a menu command by its index in the program's menu picture list (the root
// menus of the projects name theirs by index); an empty icon for an index without one.
QIcon MenuImage(int index);

}  // namespace zt
