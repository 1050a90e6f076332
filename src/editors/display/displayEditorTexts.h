#pragma once

#include <QString>

namespace zt {

// The texts of the customer display's editors and font upload that the shared texts do not
// hold. Registered once at start-up (a second call changes nothing).
void RegisterDisplayEditorTexts();

enum class DisplayEditorText {
    // The settings dialog.
    FontSettings,
    FontSet,
    CodePage,
    TitleString,
    Screensaver,
    Time,
    Minutes,
    SaverScrollingText,
    SaverAnimation1,
    SaverAnimation2,
    LineRefused,
    // The font editor.
    LoadStandardChar,
    SelectChar,
    UnselectChar,
    CharCode,
    Space,
    WriteTextFile,
    Written,
    TextFile,
    // The screen-saver editor.
    OutputParameter,
    FromTopToBottom,
    FromCenter,
    ActionWithGrid,
    TransferGrid,
    DontTransferGrid,
    ClearGridInDevice,
    Ok,
};
QString DisplayEditorTextOf(DisplayEditorText text);

}  // namespace zt
