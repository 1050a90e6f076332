#pragma once

#include <QString>

namespace zt {

// The texts of the label windows that the shared texts do not hold.
enum class LabelText : int {
    FontName,
    FontSize,
    Bold,
    Italic,
    Underline,
    LeftAlignment,
    RightAlignment,
    CenterAlignment,
    Undo,
    TextColor,
    BackgroundColor,
    OtherColour,
    Zoom,
    Ok,
    LabelParams,
    NotAvailable,
    // A change that would make a label longer than a key may hold; %1 is that bound.
    LabelFull,
    Count
};

// Registers them in both languages; start-up calls it once, after the shared texts.
void RegisterLabelTexts();
// A text in the current language (after RegisterLabelTexts).
QString LabelTextOf(LabelText text);

}  // namespace zt
