/*
 * Turns a Qt key event into the key table's virtual-key code. The native scan code, less the XKB
 * offset, is looked up as a Linux key code first. Only when that finds no key record does the Qt
 * key decide, and then only for a handful of keys.
 */
#include "core/qt_key_codes.h"

#include <QKeyEvent>

#include "model/KeyConsts.h"

namespace zt {
namespace {

// X11 and Wayland number keys by their Linux input code plus this.
constexpr quint32 kXkbKeycodeOffset = 8;

int VirtualKeyOfQtKey(int key) {
    switch (key) {
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Shift:
            return 0x10;
        case Qt::Key_Control:
            return 0x11;
        case Qt::Key_Alt:
            return 0x12;
        default:
            break;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key;  // the same codes
    }
    return 0;
}

}  // namespace

int VirtualKeyOf(const QKeyEvent& event) {
    const quint32 scanCode = event.nativeScanCode();
    // A scan code of 8 or less would leave no Linux key code above zero, and Qt reports 0 when an
    // event has no native code, so the table lookup is skipped for both.
    if (scanCode > kXkbKeycodeOffset) {
        const int key = FindKeyByLinuxKeyCode(static_cast<int>(scanCode - kXkbKeycodeOffset));
        if (const TKeyRecord* record = KeyRecordOf(key)) {
            return static_cast<int>(record->VirtualKey);
        }
    }
    return VirtualKeyOfQtKey(event.key());
}

}  // namespace zt
