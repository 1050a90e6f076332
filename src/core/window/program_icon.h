#pragma once

#include <QIcon>

namespace zt {

// The program's own icon (our artwork, drawn by tools/artwork) at every size it comes in.
QIcon ProgramIcon();

}  // namespace zt
