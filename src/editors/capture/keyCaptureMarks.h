#pragma once

#include <QRgb>
#include <cstdint>
#include <span>
#include <vector>

#include "model/dataAbstractKey.h"

namespace zt {

// Which modifiers are held at one side of a key macro's item, as the item's marks show them.
enum ModifierMark : std::uint8_t {
    kMarkAlt = 1,
    kMarkCtrl = 2,
    kMarkShift = 4,
};

// How one item of a key macro shows the modifiers around it.
struct ModifierMarks {
    std::uint8_t Left = 0;   // held before the item (none on the first item)
    std::uint8_t Right = 0;  // held after it (none on the last item)
    QRgb Frame = 0;
    QRgb Text = 0;

    friend bool operator==(const ModifierMarks&, const ModifierMarks&) = default;
};

// The colours of key items: modifier keys in their own colour, every other item grey with
// black text.
inline constexpr QRgb kItemFrameGrey = 0xFF808080;
inline constexpr QRgb kItemTextBlack = 0xFF000000;
inline constexpr QRgb kShiftGreen = 0xFF008000;
inline constexpr QRgb kCtrlRed = 0xFFFF0000;
inline constexpr QRgb kAltBlue = 0xFF0000FF;

// Walks a key macro from its start with the set of modifier keys held so far (a key down of
// a modifier holds it, its key up lets it go) and gives each element the modifiers held on
// both of its sides and its colours. Key events of the six modifier keys are drawn in the
// modifier's colour; everything else (other keys, pauses, set-1 codes, whatever their value)
// in grey.
std::vector<ModifierMarks> ComputeModifierMarks(std::span<const TKeySeqElement> elements);

}  // namespace zt
