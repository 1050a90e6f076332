#pragma once

#include <QImage>

#include "picture/keyEditTables.h"

namespace zt {

inline constexpr int kEdgeCursorSide = 32;

// The image of an edge cursor, drawn at run time: 32 x 32 pixels, transparent but for a white
// square framed in navy with a green arrow, set against the image's corner or edge where the
// cursor's hot spot lies.
QImage DrawEdgeCursor(const TEdgeCursor& cursor);

}  // namespace zt
