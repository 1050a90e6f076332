#pragma once

#include <QString>

namespace zt {

// The texts of the print preview, of printing and of the label parameters dialog that the
// shared texts do not hold.
enum class LabelPrintText : int {
    PreviousPage,
    NextPage,
    Zoom25,
    Zoom50,
    Zoom100,
    ByWidth,
    EntirePage,
    NoPage,
    AreaTooSmall,
    PrintFailed,
    BevelRadius,
    KeysScale,
    BorderThickness,
    Preview,
    Millimetres,
    Count
};

// Registers them in both languages; start-up calls it once, after the shared texts.
void RegisterLabelPrintTexts();
// A text in the current language (after RegisterLabelPrintTexts).
QString LabelPrintTextOf(LabelPrintText text);

}  // namespace zt
