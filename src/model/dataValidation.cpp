/*
 * Implements the shared validators. A table gives the range of values each element kind can carry,
 * and ValidateSequence drops elements outside it. ValidateLayer and ValidateKey reset enum and
 * number fields to fixed defaults. Each returns the count of what changed, so ValidateKey adds up
 * its layers' counts and callers add up keys'.
 */
#include "model/dataValidation.h"

#include <array>
#include <cstdint>
#include <limits>

#include "model/KeyConsts.h"
#include "model/dataAbstractKey.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

// The values an element of each kind may carry, by kind (0 is no kind). Looked up rather
// than switched on: a download validates every element of every key.
struct CarriedValues {
    // With the defaults, Low 1 lies above High 0, so the range is empty and a row left at its
    // defaults rejects every value.
    std::int32_t Low = 1;
    std::int32_t High = 0;  // none
};
constexpr CarriedValues kKeyNumbers{1, kKeyCount};
constexpr CarriedValues kBytes{0, 0xFF};
// Rows must follow the ElementKind numbering from 0; the static_assert below checks only the
// count, not the order.
constexpr std::array<CarriedValues, 9> kCarriedValues = {{
    {},                                              // no kind
    kKeyNumbers,                                     // KeyDown
    kKeyNumbers,                                     // KeyUp
    kKeyNumbers,                                     // Click
    {0, std::numeric_limits<std::int32_t>::max()},  // Pause
    kBytes,                                          // Character
    kBytes,                                          // DeviceCommand
    {1, kSet1RecordCount},                           // Set1Code
    kBytes,                                          // RawByte
}};
// Adding a kind after RawByte without adding a row makes this fail at compile time.
static_assert(static_cast<std::size_t>(ElementKind::RawByte) + 1 == kCarriedValues.size());

// The kind is cast to unsigned, so a negative raw kind wraps to a large number and fails the size
// check instead of indexing before the array. Kind 0 meets the empty row. For example, a Character
// with Value 256 is above 0xFF and cannot be carried.
bool CanBeCarried(const TKeySeqElement& element) {
    const auto kind = static_cast<std::uint32_t>(element.Kind);
    if (kind >= kCarriedValues.size()) {
        return false;
    }
    const CarriedValues& values = kCarriedValues[kind];
    return element.Value >= values.Low && element.Value <= values.High;
}

// Works on an int32 copy and writes it back whether or not it changed, so the enum's values must
// fit in int32.
template <typename Enum>
std::size_t ResetEnumIfOutside(Enum& value, Enum low, Enum high, Enum fallback) {
    auto raw = static_cast<std::int32_t>(value);
    const std::size_t changed =
        ResetIfOutside(raw, static_cast<std::int32_t>(low), static_cast<std::int32_t>(high),
                       static_cast<std::int32_t>(fallback));
    value = static_cast<Enum>(raw);
    return changed;
}

}  // namespace

// The predicate inverts CanBeCarried, so DeleteIf removes exactly the elements no encoding can
// carry.
std::size_t ValidateSequence(TKeySequence& sequence) {
    return sequence.DeleteIf([](const TKeySeqElement& element) { return !CanBeCarried(element); });
}

std::size_t ValidateLayer(TKeyLayer& layer) {
    std::size_t changed = 0;
    // A bad click becomes Disabled, and a bad Caps or Num action becomes DontChange.
    changed +=
        ResetEnumIfOutside(layer.Click, KeyClick::Disabled, KeyClick::Long, KeyClick::Disabled);
    changed += ResetEnumIfOutside(layer.CapsAction, LockAction::DontChange, LockAction::ForceOff,
                                  LockAction::DontChange);
    changed += ResetEnumIfOutside(layer.NumAction, LockAction::DontChange, LockAction::ForceOff,
                                  LockAction::DontChange);
    changed += ResetIfOutside(layer.AccessLevel, 0, 3, 0);
    changed += ValidateSequence(layer.Down);
    changed += ValidateSequence(layer.Up);
    return changed;
}

std::size_t ValidateKey(TContainerAbstractKey& key) {
    std::size_t changed = 0;
    // A bad key type becomes Macro and a shape outside goCenter..goBottomRight becomes goCenter.
    changed += ResetIfOutside(key.KeyType, kKeyTypeMacro, kKeyTypeFreeAccess, kKeyTypeMacro);
    changed += ResetIfOutside<std::uint8_t>(key.Shape, goCenter, goBottomRight, goCenter);
    // Every layer in Layers is checked.
    for (TKeyLayer& layer : key.Layers) {
        changed += ValidateLayer(layer);
    }
    return changed;
}

}  // namespace zt
