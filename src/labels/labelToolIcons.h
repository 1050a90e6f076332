#pragma once

#include <QColor>
#include <QIcon>

namespace zt {

// The pictures of the label windows' tool buttons, drawn by the program itself so that they
// look the same on every desktop.
enum class LabelToolIcon {
    Bold,
    Italic,
    Underline,
    AlignLeft,
    AlignCentre,
    AlignRight,
    Undo,
    TextColour,  // a letter over a bar of the colour
    Background,  // a filled card over a bar of the colour
    Print,
    PrintSetup,
    Preview,
    LabelParams,
};

// The picture at 16 and 32 pixels; the colour buttons show their colour in the bottom four
// rows (of 16).
QIcon LabelToolPicture(LabelToolIcon icon, const QColor& colour = Qt::black);

}  // namespace zt
