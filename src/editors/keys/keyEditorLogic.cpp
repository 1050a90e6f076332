/*
 * Gathers a project's selected keys and reads from or writes to them for the key editors, without
 * any window. SelectedKeys turns the selection into TSelectedKey pairs. The readers
 * (LayerSettingsOf, CommonLayerMacros, LayerNeedsAdvancedMode) and the writers (WriteToKeys,
 * WriteToLayer) all take that span instead of keeping keys. Layer settings come from CommonValue,
 * which gives a value only where every key agrees. Macros are compared and built only after
 * MergeClicks, both when deciding the simple mode and when building its single macro.
 */
#include "keyEditorLogic.h"

#include "base/cp1251.h"
#include "model/KeyConsts.h"
#include "picture/primTemplate.h"
#include "picture/selection.h"

namespace zt {
namespace {

bool IsKeyEvent(const TKeySeqElement& element) {
    return element.Kind == ElementKind::KeyDown || element.Kind == ElementKind::KeyUp;
}

// at throws std::out_of_range for a layer past Layers; a negative layer becomes a huge index
// through the cast and throws too.
const TKeyLayer& LayerOf(const TContainerAbstractKey& key, int layer) {
    return key.Layers.at(static_cast<std::size_t>(layer));
}

// Wraps a plain function on one layer into the key-level getter that CommonValue takes, so each
// reader names only the layer field it compares.
template <typename Value>
std::optional<Value> CommonLayerValue(std::span<const TSelectedKey> keys, int layer,
                                      Value (*get)(const TKeyLayer&)) {
    return CommonValue<Value>(
        keys, [layer, get](const TContainerAbstractKey& key) { return get(LayerOf(key, layer)); });
}

}  // namespace

std::vector<TSelectedKey> SelectedKeys(const TSelectedPrimitivesList& selection,
                                       const TAbstractFormController* project) {
    std::vector<TSelectedKey> keys;
    if (project == nullptr) {
        return keys;
    }
    for (TAbstractGraphicalPrimitive* member : selection) {
        // A member of another project is skipped even when its data is a key.
        if (member->Project() != project) {
            continue;
        }
        // dynamic_cast of a null Data also yields null, so such a member is skipped too.
        if (auto* key = dynamic_cast<TContainerAbstractKey*>(member->Data)) {
            keys.push_back({member, key});
        }
    }
    return keys;
}

TLayerSettingsView LayerSettingsOf(std::span<const TSelectedKey> keys, int layer) {
    TLayerSettingsView view;
    // Enum-typed fields are cast to std::int32_t, so every field of the view but AutoRepeat has
    // the same type.
    view.Click = CommonLayerValue<std::int32_t>(
        keys, layer, [](const TKeyLayer& l) { return static_cast<std::int32_t>(l.Click); });
    view.AutoRepeat =
        CommonLayerValue<bool>(keys, layer, [](const TKeyLayer& l) { return l.AutoRepeat; });
    view.CapsAction = CommonLayerValue<std::int32_t>(
        keys, layer, [](const TKeyLayer& l) { return static_cast<std::int32_t>(l.CapsAction); });
    view.NumAction = CommonLayerValue<std::int32_t>(
        keys, layer, [](const TKeyLayer& l) { return static_cast<std::int32_t>(l.NumAction); });
    view.AccessLevel = CommonLayerValue<std::int32_t>(
        keys, layer, [](const TKeyLayer& l) { return l.AccessLevel; });
    return view;
}

void CommonLayerMacros(std::span<const TSelectedKey> keys, int layer, TKeySequence& down,
                       TKeySequence& up) {
    std::vector<const TContainerAbstractKey*> data;
    data.reserve(keys.size());
    for (const TSelectedKey& key : keys) {
        data.push_back(key.Key);
    }
    // GetCommonLayerSequences works on the keys alone, so the primitives are dropped first.
    GetCommonLayerSequences(data, layer, down, up);
    down.MergeClicks();
    up.MergeClicks();
}

bool SimpleModeCanShow(const TKeySequence& down, const TKeySequence& up) {
    // With no up macro, elements that are not key events never rule out the simple mode; only
    // pressing or releasing a key other than a modifier does.
    if (up.IsEmpty()) {
        for (const TKeySeqElement& element : down) {
            if (IsKeyEvent(element) && !IsModifierKey(element.Value)) {
                return false;
            }
        }
        return true;
    }
    // Otherwise the macros must be exactly one key down and the same key's key up: down {KeyDown
    // A} with up {KeyUp A} passes, while {KeyDown A} with {KeyUp B} fails.
    return down.Count() == 1 && up.Count() == 1 &&
           down.GetElement(0).Kind == ElementKind::KeyDown &&
           up.GetElement(0).Kind == ElementKind::KeyUp &&
           down.GetElement(0).Value == up.GetElement(0).Value;
}

bool LayerNeedsAdvancedMode(std::span<const TSelectedKey> keys, int layer) {
    for (const TSelectedKey& key : keys) {
        const TKeyLayer& keyLayer = LayerOf(*key.Key, layer);
        // Merged as the edits show them: a key down directly followed by its key up is a
        // click, which the simple mode shows.
        TKeySequence down;
        TKeySequence up;
        down.Assign(keyLayer.Down);
        up.Assign(keyLayer.Up);
        down.MergeClicks();
        up.MergeClicks();
        // Stops at the first key that fails, so a single such key puts the whole selection in
        // advanced mode; an empty selection never needs it.
        if (!SimpleModeCanShow(down, up)) {
            return true;
        }
    }
    return false;
}

void SimpleModeMacro(const TKeySequence& down, const TKeySequence& up,
                     const TAbstractContentManager* manager, TKeySequence& macro) {
    // Resetting with the manager first lets the appends go through its normalising, and merging
    // the whole macro lets a down part's KeyDown A and an up part's KeyUp A become one click.
    macro = TKeySequence(manager);
    macro.Append(down);
    macro.Append(up);
    macro.MergeClicks();
}

bool WriteToKeys(std::span<const TSelectedKey> keys,
                 const std::function<void(TContainerAbstractKey&)>& write) {
    for (const TSelectedKey& key : keys) {
        write(*key.Key);
    }
    // Answers false for an empty span even though nothing failed, so a caller can tell that
    // nothing was written.
    return !keys.empty();
}

bool WriteToLayer(std::span<const TSelectedKey> keys, int layer,
                  const std::function<void(TKeyLayer&)>& write) {
    return WriteToKeys(keys, [layer, &write](TContainerAbstractKey& key) {
        write(key.Layers.at(static_cast<std::size_t>(layer)));
    });
}

std::optional<std::string> CaptionBytes(const std::string& utf8) {
    bool lossless = true;
    // Utf8ToCp1251 clears lossless when a character has no code-page byte; the partly converted
    // bytes are then dropped rather than returned.
    std::string bytes = Utf8ToCp1251(utf8, &lossless);
    if (!lossless) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace zt
