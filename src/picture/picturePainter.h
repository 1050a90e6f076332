#pragma once

#include <QColor>

#include "picture/geometry.h"

class QPainter;

namespace zt {

class TAbstractFormController;

// Paints the area (window pixels) of a project's picture seen through a window scrolled to
// scroll: each module's own bitmap copied one to one where it meets the area, the background
// colour everywhere else. Nothing is drawn anew: the modules' bitmaps are kept up to date by
// their primitives.
void PaintPicture(QPainter& painter, TAbstractFormController& project, const TRect& area,
                  TPoint scroll, const QColor& background);

// The rubber band as a one-pixel black frame (window pixels, far edges excluded).
void PaintBandFrame(QPainter& painter, const TRect& band);

}  // namespace zt
