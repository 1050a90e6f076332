#pragma once

#include <QString>

namespace zt {

// The texts of the key and track editors that the shared texts do not hold. Registered once
// at start-up (a second call changes nothing).
void RegisterKeyEditorTexts();

enum class KeyEditorText {
    CapsLock,
    NumLock,
    StartStopSentinel,
    Lrc,
    Start,
    Stop,
    Ok,
    // A caption typed with a character that a key cannot store.
    CaptionRefused,
};
QString KeyEditorTextOf(KeyEditorText text);

}  // namespace zt
