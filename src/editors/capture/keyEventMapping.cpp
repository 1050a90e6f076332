#include "keyEventMapping.h"

#include <span>
#include <utility>

#include "model/KeyConsts.h"

namespace zt {
namespace {

// X11 and Wayland number their key codes from 8: key code = Linux input event code + 8.
constexpr std::uint32_t kXkbKeyCodeOffset = 8;

// Key numbers of the keys the fallback names directly.
constexpr int kKeyDigit0 = 23;
constexpr int kKeyDigit1 = 24;
constexpr int kKeyLetterA = 33;
constexpr int kKeyF1 = 80;

using Pair = std::pair<int, int>;  // Qt key, key number

// Keys of the main block and the function keys that Qt names whatever the modifiers; shifted
// punctuation names the key that types it.
// clang-format off
constexpr Pair kMainKeys[] = {
    {Qt::Key_Backspace, 1}, {Qt::Key_Tab, 2}, {Qt::Key_Backtab, 2},
    {Qt::Key_Return, 3}, {Qt::Key_Enter, 79}, {Qt::Key_Pause, 7},
    {Qt::Key_CapsLock, 8}, {Qt::Key_Escape, 9}, {Qt::Key_Space, 10},
    {Qt::Key_PageUp, 11}, {Qt::Key_PageDown, 12}, {Qt::Key_End, 13},
    {Qt::Key_Home, 14}, {Qt::Key_Left, 15}, {Qt::Key_Up, 16},
    {Qt::Key_Right, 17}, {Qt::Key_Down, 18}, {Qt::Key_Print, 19},
    {Qt::Key_SysReq, 19}, {Qt::Key_Insert, 20}, {Qt::Key_Delete, 21},
    {Qt::Key_Help, 22}, {Qt::Key_ParenRight, 23}, {Qt::Key_Exclam, 24},
    {Qt::Key_At, 25}, {Qt::Key_NumberSign, 26}, {Qt::Key_Dollar, 27},
    {Qt::Key_Percent, 28}, {Qt::Key_AsciiCircum, 29}, {Qt::Key_Ampersand, 30},
    {Qt::Key_Asterisk, 31}, {Qt::Key_ParenLeft, 32}, {Qt::Key_Super_L, 59},
    {Qt::Key_Super_R, 60}, {Qt::Key_Menu, 61}, {Qt::Key_Clear, 68},
    {Qt::Key_NumLock, 104}, {Qt::Key_ScrollLock, 105}, {Qt::Key_AltGr, 111},
    {Qt::Key_Back, 112}, {Qt::Key_Forward, 113}, {Qt::Key_Refresh, 114},
    {Qt::Key_Stop, 115}, {Qt::Key_Search, 116}, {Qt::Key_Favorites, 117},
    {Qt::Key_HomePage, 118}, {Qt::Key_VolumeMute, 119}, {Qt::Key_VolumeDown, 120},
    {Qt::Key_VolumeUp, 121}, {Qt::Key_MediaNext, 122}, {Qt::Key_MediaPrevious, 123},
    {Qt::Key_MediaStop, 124}, {Qt::Key_MediaPlay, 125}, {Qt::Key_MediaTogglePlayPause, 125},
    {Qt::Key_LaunchMail, 126}, {Qt::Key_LaunchMedia, 127}, {Qt::Key_Calculator, 128},
    {Qt::Key_Launch0, 129}, {Qt::Key_Semicolon, 130}, {Qt::Key_Colon, 130},
    {Qt::Key_Equal, 131}, {Qt::Key_Plus, 131}, {Qt::Key_Comma, 132},
    {Qt::Key_Less, 132}, {Qt::Key_Minus, 133}, {Qt::Key_Underscore, 133},
    {Qt::Key_Period, 134}, {Qt::Key_Greater, 134}, {Qt::Key_Slash, 135},
    {Qt::Key_Question, 135}, {Qt::Key_QuoteLeft, 136}, {Qt::Key_AsciiTilde, 136},
    {Qt::Key_BracketLeft, 137}, {Qt::Key_BraceLeft, 137}, {Qt::Key_BracketRight, 138},
    {Qt::Key_BraceRight, 138}, {Qt::Key_Backslash, 139}, {Qt::Key_Bar, 139},
    {Qt::Key_Apostrophe, 140}, {Qt::Key_QuoteDbl, 140}, {Qt::Key_Sleep, 141},
    {Qt::Key_PowerOff, 142}, {Qt::Key_PowerDown, 142}, {Qt::Key_WakeUp, 143},
    {Qt::Key_Shift, kKeyLeftShift}, {Qt::Key_Control, kKeyLeftCtrl}, {Qt::Key_Alt, kKeyLeftAlt},
    {Qt::Key_Meta, 59},
};
// clang-format on

// The numeric keypad: digits with Num Lock on, the navigation keys with it off.
// clang-format off
constexpr Pair kKeypadKeys[] = {
    {Qt::Key_0, 62}, {Qt::Key_1, 63}, {Qt::Key_2, 64}, {Qt::Key_3, 65},
    {Qt::Key_4, 66}, {Qt::Key_5, 67}, {Qt::Key_6, 69}, {Qt::Key_7, 70},
    {Qt::Key_8, 71}, {Qt::Key_9, 72}, {Qt::Key_Insert, 62}, {Qt::Key_End, 63},
    {Qt::Key_Down, 64}, {Qt::Key_PageDown, 65}, {Qt::Key_Left, 66}, {Qt::Key_Clear, 67},
    {Qt::Key_Right, 69}, {Qt::Key_Home, 70}, {Qt::Key_Up, 71}, {Qt::Key_PageUp, 72},
    {Qt::Key_Asterisk, 73}, {Qt::Key_Plus, 74}, {Qt::Key_Period, 75}, {Qt::Key_Comma, 75},
    {Qt::Key_Delete, 75}, {Qt::Key_Minus, 76}, {Qt::Key_Slash, 78},
};
// clang-format on

// X keysyms of the right-hand modifiers (and AltGr, which is the right Alt key).
constexpr Pair kRightModifierKeysyms[] = {
    {0xFFE2, kKeyRightShift},  // Shift_R
    {0xFFE4, kKeyRightCtrl},   // Control_R
    {0xFFEA, kKeyRightAlt},    // Alt_R
    {0xFE03, kKeyRightAlt},    // ISO_Level3_Shift
    {0xFFE8, 60},              // Meta_R
    {0xFFEC, 60},              // Super_R
};

int Lookup(std::span<const Pair> table, int code) {
    for (const auto& [from, key] : table) {
        if (from == code) {
            return key;
        }
    }
    return 0;
}

int KeyFromQtKey(const KeyEventCodes& codes) {
    const int qtKey = codes.QtKey;
    if ((codes.Modifiers & Qt::KeypadModifier) != 0) {
        if (const int key = Lookup(kKeypadKeys, qtKey)) {
            return key;
        }
    }
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9) {
        return kKeyDigit1 + (qtKey - Qt::Key_1);
    }
    if (qtKey == Qt::Key_0) {
        return kKeyDigit0;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return kKeyLetterA + (qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return kKeyF1 + (qtKey - Qt::Key_F1);
    }
    const int key = Lookup(kMainKeys, qtKey);
    if (IsModifierKey(key) || key == 59) {
        // The key names only the left one; the keysym tells the right one.
        if (const int right =
                Lookup(kRightModifierKeysyms, static_cast<int>(codes.NativeVirtualKey))) {
            return right;
        }
    }
    return key;
}

}  // namespace

int KeyFromKeyEvent(const KeyEventCodes& codes) {
    // A scan code of 0 is no scan code: it must never find the keys that have none.
    if (codes.NativeScanCode > kXkbKeyCodeOffset) {
        const int key =
            FindKeyByLinuxKeyCode(static_cast<int>(codes.NativeScanCode - kXkbKeyCodeOffset));
        if (key > 0) {
            return key;
        }
    }
    return KeyFromQtKey(codes);
}

}  // namespace zt
