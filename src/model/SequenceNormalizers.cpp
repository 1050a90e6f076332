/*
 * Rewrites a key sequence in place for one device kind. Each normaliser moves the elements out,
 * then re-adds them one by one while HeldShiftKeys tracks the shift state that the original
 * elements leave behind. The keyboard path turns characters into clicks of the key that types
 * them, wrapped in Shift presses or releases. The ASCII path turns key presses into the characters
 * they type and drops key ups.
 */
#include "model/SequenceNormalizers.h"

#include <vector>

#include "model/KeyConsts.h"
#include "model/dataAbstractKey.h"

namespace zt {
namespace {

// Which of the two shift keys the sequence holds down at a point.
class HeldShiftKeys {
public:
    void Follow(const TKeySeqElement& element) {
        if (element.Kind != ElementKind::KeyDown && element.Kind != ElementKind::KeyUp) {
            return;
        }
        // Only the two shift keys are tracked: a down sets that key's flag and an up clears it, so
        // a repeated down changes nothing.
        const bool down = element.Kind == ElementKind::KeyDown;
        if (element.Value == kKeyLeftShift) {
            left_ = down;
        } else if (element.Value == kKeyRightShift) {
            right_ = down;
        }
    }
    bool Any() const { return left_ || right_; }
    bool Left() const { return left_; }
    bool Right() const { return right_; }

private:
    bool left_ = false;
    bool right_ = false;
};

// Copies the elements out and empties the sequence, so the normalisers rebuild it with Add from a
// list they are not writing to.
std::vector<TKeySeqElement> TakeElements(TKeySequence& sequence) {
    std::vector<TKeySeqElement> elements(sequence.begin(), sequence.end());
    sequence.Clear();
    return elements;
}

void AppendKeyboardChar(TKeySequence& sequence, std::int32_t value, const HeldShiftKeys& held) {
    // Values outside a byte cannot be looked up and are dropped.
    if (value < 0 || value > 0xFF) {
        return;
    }
    const TCharKey found = FindKeyByChar(static_cast<std::uint8_t>(value));
    if (found.Key < 0) {
        return;
    }
    // Example: a character found shifted with no shift held becomes left Shift down, click, left
    // Shift up. With a shift already held it is a plain click.
    if (found.Shifted == held.Any()) {
        sequence.Add(ElementKind::Click, found.Key);
    } else if (found.Shifted) {
        sequence.Add(ElementKind::KeyDown, kKeyLeftShift);
        sequence.Add(ElementKind::Click, found.Key);
        sequence.Add(ElementKind::KeyUp, kKeyLeftShift);
    } else {
        // Release exactly the shift keys that are held and press them again afterwards, so
        // that the character comes out unshifted and the sequence ends as it would have.
        if (held.Left()) {
            sequence.Add(ElementKind::KeyUp, kKeyLeftShift);
        }
        if (held.Right()) {
            sequence.Add(ElementKind::KeyUp, kKeyRightShift);
        }
        sequence.Add(ElementKind::Click, found.Key);
        if (held.Right()) {
            sequence.Add(ElementKind::KeyDown, kKeyRightShift);
        }
        if (held.Left()) {
            sequence.Add(ElementKind::KeyDown, kKeyLeftShift);
        }
    }
}

void AppendAsciiKey(TKeySequence& sequence, std::int32_t key, const HeldShiftKeys& held) {
    const TKeyRecord* record = KeyRecordOf(key);
    if (record == nullptr) {
        return;
    }
    // The shift state is the one before this element, since Follow runs after it. A byte below
    // 0x20 is added as a raw byte, not a character.
    const std::string_view chars = held.Any() ? record->ShiftChar : record->Char;
    if (chars.empty()) {
        return;
    }
    const auto byte = static_cast<std::uint8_t>(chars.front());
    sequence.Add(byte >= 0x20 ? ElementKind::Character : ElementKind::RawByte, byte);
}

}  // namespace

void NormalizeForKeyboard(TKeySequence& sequence) {
    HeldShiftKeys held;
    for (const TKeySeqElement& element : TakeElements(sequence)) {
        if (element.Kind == ElementKind::Character || element.Kind == ElementKind::RawByte) {
            AppendKeyboardChar(sequence, element.Value, held);
        } else {
            sequence.Add(element);
        }
        // Follow sees the original element only after it is handled. The shift presses added for a
        // character come in balanced pairs, so they need no tracking.
        held.Follow(element);
    }
}

void NormalizeForAscii(TKeySequence& sequence) {
    HeldShiftKeys held;
    for (const TKeySeqElement& element : TakeElements(sequence)) {
        switch (element.Kind) {
            case ElementKind::KeyDown:
            case ElementKind::Click:
                AppendAsciiKey(sequence, element.Value, held);
                break;
            case ElementKind::KeyUp:
                break;
            default:
                sequence.Add(element);
                break;
        }
        held.Follow(element);
    }
}

}  // namespace zt
