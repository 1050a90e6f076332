#pragma once

#include <QString>

namespace zt {

// The texts of the customer display tests. Registered once at start-up (a second call
// changes nothing).
void RegisterVFDTestTexts();

enum class VFDTestText {
    Rs232Caption,
    UsbCaption,
    UsbVirtualComCaption,
    AutoTestingCaption,
    SendLineGroup,
    RowNumber,
    Send,
    SendFromPositionGroup,
    Column,
    Row,
    SendCharGroup,
    Hex,
    UserCharacters,
    CursorGroup,
    CursorOn,
    ClearDisplay,
    Ok,
    CursorUp,
    CursorDown,
    CursorRight,
    CursorLeft,
};
QString VFDTestTextOf(VFDTestText text);

}  // namespace zt
