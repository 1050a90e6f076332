#pragma once

#include <QString>
#include <cstdint>

#include "base/sharedstrings.h"
#include "model/dataAbstractKey.h"

namespace zt {

class UiServices;

// The texts of the key and character capture edits: their menus, the pick list and the
// captures' failures. Registered once at start-up (a second call changes nothing).
void RegisterCaptureTexts();

enum class CaptureText {
    AdvancedEditMode,
    Insert,
    DownCode,
    UpCode,
    ClickCode,
    SelectItem,
    // A capture stopped because the edit could take no more.
    CaptureFull,
    // A capture stopped because its port failed; the failure's own message follows.
    PortFailed,
    // The start of the text of an element the edit keeps but cannot show.
    DeviceCommand,
    InvalidElement,
};
QString CaptureTextOf(CaptureText text);
// Tells the user that an edit can take no more (CaptureFull), as a capture that fills it and
// typing or a menu command at its limit do.
void ShowCaptureFull(UiServices& ui);
// A shared text of the string table, for a widget.
QString SharedCaption(Shared text);

// What the items of the capture edits show.
// The longest pause an item shows, in tenths of a second: what a file stores in one byte.
// Longer ones (and negative ones) are kept read-only.
inline constexpr std::int32_t kLargestShownPause = 0xFF;
// "Pause 0,5 s." for 5 tenths of a second.
QString PauseText(std::int32_t tenths);
// A set-1 code record: the code as two hexadecimal digits, then its set-2 string in
// parentheses: "81 ( F0 76 )".
QString Set1CodeText(int record);
// "0x" and two upper-case hexadecimal digits.
QString HexByteText(std::uint8_t byte);
// A byte as the character edits show a character: the character in Windows-1251, and the
// names "BackSpace", "Enter" and "Space" for the three keys that type control bytes.
QString CharacterText(std::uint8_t byte);
// An element that an edit keeps without showing it as an item of its own: a device command,
// or an element whose value no table knows.
QString ReadOnlyElementText(const TKeySeqElement& element);

}  // namespace zt
