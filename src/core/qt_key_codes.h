#pragma once

class QKeyEvent;

namespace zt {

// The virtual-key code of a key event, as the device pictures and the key table name keys:
// found through the key table by the event's native scan code (the Linux key code plus 8 on
// X11 and Wayland), else from the Qt key for the keys a picture reacts to (Escape, the
// modifiers, letters and digits); 0 for any other key.
int VirtualKeyOf(const QKeyEvent& event);

}  // namespace zt
