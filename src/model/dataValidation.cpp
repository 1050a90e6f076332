#include "model/dataValidation.h"

#include "model/KeyConsts.h"
#include "model/dataAbstractKey.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

bool IsByte(std::int32_t value) {
    return value >= 0 && value <= 0xFF;
}

bool CanBeCarried(const TKeySeqElement& element) {
    switch (element.Kind) {
        case ElementKind::KeyDown:
        case ElementKind::KeyUp:
        case ElementKind::Click:
            return IsKeyNumber(element.Value);
        case ElementKind::Pause:
            return element.Value >= 0;
        case ElementKind::Character:
        case ElementKind::DeviceCommand:
        case ElementKind::RawByte:
            return IsByte(element.Value);
        case ElementKind::Set1Code:
            return IsSet1Record(element.Value);
    }
    return false;
}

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

std::size_t ValidateSequence(TKeySequence& sequence) {
    return sequence.DeleteIf([](const TKeySeqElement& element) { return !CanBeCarried(element); });
}

std::size_t ValidateLayer(TKeyLayer& layer) {
    std::size_t changed = 0;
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
    changed += ResetIfOutside(key.KeyType, kKeyTypeMacro, kKeyTypeFreeAccess, kKeyTypeMacro);
    changed += ResetIfOutside<std::uint8_t>(key.Shape, goCenter, goBottomRight, goCenter);
    for (TKeyLayer& layer : key.Layers) {
        changed += ValidateLayer(layer);
    }
    return changed;
}

}  // namespace zt
