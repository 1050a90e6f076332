/*
 * Gives each element of a key macro the modifiers held on its two sides and its frame and text
 * colours, in one pass from the start. A bit set records which of the six modifier keys are held:
 * a modifier's key down sets its bit, its key up clears it, and each side's marks are the held set
 * folded into one mark per modifier pair.
 */
#include "keyCaptureMarks.h"

#include "model/KeyConsts.h"

namespace zt {
namespace {

// One bit per modifier key held: L. Shift 1, R. Shift 2, L. Ctrl 4, R. Ctrl 8, L. Alt 0x10,
// R. Alt 0x20.
using HeldSet = std::uint8_t;
// Each mask joins a left and a right key, so either Shift gives the same Shift mark.
constexpr HeldSet kShiftsHeld = 0x03;
constexpr HeldSet kCtrlsHeld = 0x0C;
constexpr HeldSet kAltsHeld = 0x30;

std::uint8_t MarksOf(HeldSet held) {
    std::uint8_t marks = 0;
    if ((held & kShiftsHeld) != 0) {
        marks |= kMarkShift;
    }
    if ((held & kAltsHeld) != 0) {
        marks |= kMarkAlt;
    }
    if ((held & kCtrlsHeld) != 0) {
        marks |= kMarkCtrl;
    }
    return marks;
}

bool IsKeyEvent(const TKeySeqElement& element) {
    return element.Kind == ElementKind::KeyDown || element.Kind == ElementKind::KeyUp ||
           element.Kind == ElementKind::Click;
}

QRgb ModifierColour(int key) {
    switch (key) {
        case kKeyLeftShift:
        case kKeyRightShift:
            return kShiftGreen;
        case kKeyLeftCtrl:
        case kKeyRightCtrl:
            return kCtrlRed;
        default:
            return kAltBlue;
    }
}

}  // namespace

std::vector<ModifierMarks> ComputeModifierMarks(std::span<const TKeySeqElement> elements) {
    std::vector<ModifierMarks> marks(elements.size());
    HeldSet held = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const TKeySeqElement& element = elements[i];
        ModifierMarks& item = marks[i];
        // The first item has no left marks and the last none on the right.
        if (i > 0) {
            item.Left = MarksOf(held);
        }
        const bool modifierEvent = IsKeyEvent(element) && IsModifierKey(element.Value);
        item.Frame = modifierEvent ? ModifierColour(element.Value) : kItemFrameGrey;
        item.Text = modifierEvent ? ModifierColour(element.Value) : kItemTextBlack;
        if (modifierEvent) {
            // The held bit is the key's offset from kKeyLeftShift.
            const auto bit = static_cast<HeldSet>(1U << (element.Value - kKeyLeftShift));
            if (element.Kind == ElementKind::KeyDown) {
                held |= bit;
            } else if (element.Kind == ElementKind::KeyUp) {
                held &= static_cast<HeldSet>(~bit);
            }
        }
        if (i + 1 < elements.size()) {
            item.Right = MarksOf(held);
        }
    }
    return marks;
}

}  // namespace zt
