#pragma once

#include <Qt>

#include "picture/pictureTypes.h"

class QMouseEvent;

namespace zt {

// Qt's mouse events as the pictures take them (the project windows and the label sheet).

// The keys and buttons held.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TShiftState ShiftOf(const QMouseEvent& event);

// The buttons the pictures know; false for the others, which are left to the scroll areas.
bool ButtonOf(Qt::MouseButton qtButton, TMouseButton& button);

}  // namespace zt
