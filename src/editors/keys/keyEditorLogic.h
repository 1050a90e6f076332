#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/dataAbstractKey.h"

namespace zt {

class TAbstractFormController;
class TAbstractGraphicalPrimitive;
class TSelectedPrimitivesList;

// What the key editors read from and write into the selected keys, without a window. The key
// editors never keep the keys: they take them from the selection at every load and every
// write, so a key that was freed in between is never reached.

// A selected key and the primitive that shows it.
struct TSelectedKey {
    TAbstractGraphicalPrimitive* Primitive;
    TContainerAbstractKey* Key;
};

// The members of the selection whose data is a key of the project, in selection order; other
// members (a reader, a module, a key of another project) are left out, and without a project
// there are none.
std::vector<TSelectedKey> SelectedKeys(const TSelectedPrimitivesList& selection,
                                       const TAbstractFormController* project);

// The value every key has, or nothing when the keys differ (or there is no key).
template <typename Value>
std::optional<Value> CommonValue(std::span<const TSelectedKey> keys,
                                 const std::function<Value(const TContainerAbstractKey&)>& get) {
    if (keys.empty()) {
        return std::nullopt;
    }
    const Value first = get(*keys.front().Key);
    for (const TSelectedKey& key : keys.subspan(1)) {
        if (!(get(*key.Key) == first)) {
            return std::nullopt;
        }
    }
    return first;
}

// The settings of one layer as the editors show them: a value where all keys agree, nothing
// where they differ.
struct TLayerSettingsView {
    std::optional<std::int32_t> Click;
    std::optional<bool> AutoRepeat;
    std::optional<std::int32_t> CapsAction;
    std::optional<std::int32_t> NumAction;
    std::optional<std::int32_t> AccessLevel;
};
TLayerSettingsView LayerSettingsOf(std::span<const TSelectedKey> keys, int layer);

// The down and up macros of a layer that all keys share (clicks merged), else both empty.
void CommonLayerMacros(std::span<const TSelectedKey> keys, int layer, TKeySequence& down,
                       TKeySequence& up);

// Whether one edit without key-up events (the simple mode) can show a down and an up macro:
// the up macro is empty and the down macro presses or releases no key but the six modifiers,
// or the macros are exactly one key down and the same key's key up (shown as one click).
// Clicks are merged before this is asked.
bool SimpleModeCanShow(const TKeySequence& down, const TKeySequence& up);
// Whether the keys' layer needs the advanced mode: some key's macros (clicks merged) cannot
// be shown in simple mode.
bool LayerNeedsAdvancedMode(std::span<const TSelectedKey> keys, int layer);

// The one macro that the simple mode shows: the down macro, then the up macro appended
// through the manager's normalising, clicks merged.
void SimpleModeMacro(const TKeySequence& down, const TKeySequence& up,
                     const TAbstractContentManager* manager, TKeySequence& macro);

// Writes into every key (or into one layer of every key); each answers whether there was a
// key to write into.
bool WriteToKeys(std::span<const TSelectedKey> keys,
                 const std::function<void(TContainerAbstractKey&)>& write);
bool WriteToLayer(std::span<const TSelectedKey> keys, int layer,
                  const std::function<void(TKeyLayer&)>& write);

// The caption typed as the bytes that a key stores, or nothing when it holds a character that
// the key's code page cannot hold.
std::optional<std::string> CaptionBytes(const std::string& utf8);

}  // namespace zt
