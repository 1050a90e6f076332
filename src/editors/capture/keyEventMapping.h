#pragma once

#include <Qt>
#include <cstdint>

namespace zt {

// What identifies a key in a key event of the window system.
struct KeyEventCodes {
    // Qt's native scan code: on X11 and Wayland the XKB key code, which is the Linux input
    // event code plus 8; 0 when the event carries none (synthesised events, the offscreen
    // platform).
    std::uint32_t NativeScanCode = 0;
    // Qt's native virtual key: the X keysym on X11 (it tells left and right modifiers apart).
    std::uint32_t NativeVirtualKey = 0;
    int QtKey = 0;
    Qt::KeyboardModifiers Modifiers;
};

// The key number 1..143 of a key event, or 0 when the key table has no such key. The native
// scan code decides, through the key table's Linux key codes, so that the key is found
// whatever the keyboard layout; events without a scan code the table knows fall back to the
// Qt key, which cannot tell every key apart (left from right modifiers only by the keysym).
int KeyFromKeyEvent(const KeyEventCodes& codes);

}  // namespace zt
