/*
 * Implements key sequences, key layers, keys and key lists. A sequence owns its elements and, when
 * it has a content manager, has it normalise them after each Append. So Assign and Append both end
 * in the device kind's form, while TakeElements moves elements without it. A layer bundles a down
 * and an up sequence with its click, repeat, lock and access settings. A key holds four layers
 * plus caption, shape and type, and a list owns keys created with its manager.
 */
#include "model/dataAbstractKey.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/ContentManagement.h"
#include "model/KeyConsts.h"

namespace zt {

// The new element is default-built and not normalised. The returned reference is valid only until
// the vector grows.
TKeySeqElement& TKeySequence::AddElement() {
    return elements_.emplace_back();
}

void TKeySequence::Delete(std::size_t index) {
    if (index < elements_.size()) {
        elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Moves without normalising: the elements keep their form from the source, which is left empty.
void TKeySequence::TakeElements(TKeySequence& source) {
    if (&source == this) {
        return;
    }
    elements_ = std::move(source.elements_);
    source.elements_.clear();
}

void TKeySequence::Assign(const TKeySequence& source) {
    if (&source == this) {
        return;
    }
    // Clearing first and appending means the copy is normalised by this sequence's manager, not by
    // the source's.
    Clear();
    Append(source);
}

void TKeySequence::Append(const TKeySequence& source) {
    // Copied first: appending a sequence to itself must not read what it is writing.
    const std::vector<TKeySeqElement> copies = source.elements_;
    elements_.insert(elements_.end(), copies.begin(), copies.end());
    if (ContentManager != nullptr) {
        ContentManager->NormalizeSequence(*this);
    }
}

void TKeySequence::MergeClicks() {
    // Compacted in place: a key up that follows the key down of the same key turns that key
    // down into a click and is dropped.
    std::size_t kept = 0;
    for (const TKeySeqElement& current : elements_) {
        if (kept > 0) {
            TKeySeqElement& previous = elements_[kept - 1];
            if (MakesClick(previous, current)) {
                previous.Kind = ElementKind::Click;
                continue;
            }
        }
        // kept never passes the element being read, so this copy never overwrites an element still
        // to be read.
        elements_[kept++] = current;
    }
    // Drops the tail left over by the key ups that were merged away.
    elements_.resize(kept);
}

void TKeyLayer::Assign(const TKeyLayer& source) {
    if (&source == this) {
        return;
    }
    // The sequences go through Assign, so they are normalised by the managers of this layer's own
    // sequences.
    Click = source.Click;
    AutoRepeat = source.AutoRepeat;
    Down.Assign(source.Down);
    Up.Assign(source.Up);
    CapsAction = source.CapsAction;
    NumAction = source.NumAction;
    AccessLevel = source.AccessLevel;
}

void TKeyLayer::Clear() {
    AutoRepeat = false;
    Click = KeyClick::Disabled;
    AccessLevel = 0;
    // A cleared layer that still forced Caps or Num Lock would stay "used" and keep sending
    // the lock command with nothing visible on the key.
    CapsAction = LockAction::DontChange;
    NumAction = LockAction::DontChange;
    Down.Clear();
    Up.Clear();
}

bool TKeyLayer::IsEmpty() const {
    return Click == KeyClick::Disabled && Down.IsEmpty() && Up.IsEmpty() &&
           NumAction == LockAction::DontChange && CapsAction == LockAction::DontChange &&
           AccessLevel == 0;
}

// Only the element lists are compared; the settings are left to HasSameContent.
bool TKeyLayer::HasSameSequences(const TKeyLayer& other) const {
    return Down.HasSameElements(other.Down) && Up.HasSameElements(other.Up);
}

bool TKeyLayer::HasSameContent(const TKeyLayer& other) const {
    return HasSameSequences(other) && AutoRepeat == other.AutoRepeat && Click == other.Click &&
           CapsAction == other.CapsAction && NumAction == other.NumAction &&
           AccessLevel == other.AccessLevel;
}

// All four layers get the key's manager. The manager is also kept so that Clone can build its copy
// with it.
TContainerAbstractKey::TContainerAbstractKey(const TAbstractContentManager* contentManager)
    : Layers{TKeyLayer(contentManager), TKeyLayer(contentManager), TKeyLayer(contentManager),
             TKeyLayer(contentManager)},
      contentManager_(contentManager) {}

bool TContainerAbstractKey::IsEmpty() const {
    // A key of any type other than macro is never empty, whatever its layers hold.
    return KeyType == kKeyTypeMacro &&
           std::all_of(Layers.begin(), Layers.end(), [](const auto& l) { return l.IsEmpty(); });
}

bool TContainerAbstractKey::CanAssign(const TAbstractDataContainer& source) const {
    return dynamic_cast<const TContainerAbstractKey*>(&source) != nullptr;
}

void TContainerAbstractKey::Assign(const TAbstractDataContainer& source) {
    const auto* key = dynamic_cast<const TContainerAbstractKey*>(&source);
    if (key == nullptr || key == this) {
        return;
    }
    // Source records the key this copy came from. Position and manager are not copied, which is
    // why Clone sets Col and Row itself.
    Source = key->Id();
    Shape = key->Shape;
    Caption = key->Caption;
    Label = key->Label;
    KeyType = key->KeyType;
    Used = key->Used;
    for (std::size_t layer = 0; layer < Layers.size(); ++layer) {
        Layers[layer].Assign(key->Layers[layer]);
    }
}

void TContainerAbstractKey::Clear() {
    // Label, Used, Source and the position are left as they were.
    Caption.clear();
    KeyType = kKeyTypeMacro;
    Shape = 0;
    for (TKeyLayer& layer : Layers) {
        layer.Clear();
    }
}

std::unique_ptr<TAbstractDataContainer> TContainerAbstractKey::Clone() const {
    auto copy = std::make_unique<TContainerAbstractKey>(contentManager_);
    copy->Assign(*this);
    copy->Col = Col;
    copy->Row = Row;
    return copy;
}

namespace {

// Room for the longest item that is not a key name: a byte in hexadecimal and its "H".
using ItemSpace = std::array<char, 3>;

// Uses the low byte only: 0x3A gives '3', 'A', 'H'. The view points into space and holds only
// until space is rewritten.
std::string_view HexByte(std::int32_t value, ItemSpace& space) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    space = {kDigits[static_cast<std::size_t>((value >> 4) & 0xF)],
             kDigits[static_cast<std::size_t>(value & 0xF)], 'H'};
    return {space.data(), space.size()};
}

// The caption item of one element of a macro key's first down sequence, viewed in the key
// table or written into space; empty for elements that show nothing.
std::string_view CaptionItem(const TKeySeqElement& element, ItemSpace& space) {
    switch (element.Kind) {
        case ElementKind::KeyDown:
        case ElementKind::Click:
            return KeyName(element.Value);
        case ElementKind::Character:
            // Characters above space show themselves; space and control values show as hex, so
            // 0x20 shows as 20H.
            if ((element.Value & 0xFF) > 0x20) {
                space[0] = static_cast<char>(element.Value & 0xFF);
                return {space.data(), 1};
            }
            return HexByte(element.Value, space);
        case ElementKind::RawByte:
            return HexByte(element.Value, space);
        default:
            return {};
    }
}

}  // namespace

std::string TContainerAbstractKey::MakeCaption() const {
    // Example: kKeyTypeShiftLayer0 + 2 gives "Sh. Lv 2". The ranges need shift types before lock
    // types, and lock types before step up.
    if (KeyType >= kKeyTypeShiftLayer0 && KeyType < kKeyTypeLockLayer0) {
        return "Sh. Lv " + std::to_string(KeyType - kKeyTypeShiftLayer0);
    }
    if (KeyType >= kKeyTypeLockLayer0 && KeyType < kKeyTypeStepUp) {
        return "Lv " + std::to_string(KeyType - kKeyTypeLockLayer0);
    }
    switch (KeyType) {
        case kKeyTypeStepUp:
            return "Lv UP";
        case kKeyTypeStepDown:
            return "Lv DN";
        case kKeyTypeFreeAccess:
            return "FREE ACCESS Mode";
        case kKeyTypeMacro:
            break;
        default:
            return {};
    }
    std::string caption;
    ItemSpace space;
    // Only layer 0's down sequence is shown, with items separated by single spaces. Each item is
    // appended before the next one reuses space.
    for (const TKeySeqElement& element : Layers[0].Down) {
        const std::string_view item = CaptionItem(element, space);
        if (item.empty()) {
            continue;
        }
        if (!caption.empty()) {
            caption += ' ';
        }
        caption += item;
    }
    return caption;
}

bool TContainerAbstractKey::IsLayerEmpty(int layer) const {
    // A non-macro key reports every layer as used; a layer number out of range counts as empty.
    if (KeyType != kKeyTypeMacro) {
        return false;
    }
    return layer < 0 || layer >= kLayerCount || Layers[static_cast<std::size_t>(layer)].IsEmpty();
}

bool TContainerAbstractKey::HasSameContent(const TContainerAbstractKey& other) const {
    for (std::size_t layer = 0; layer < Layers.size(); ++layer) {
        if (!Layers[layer].HasSameContent(other.Layers[layer])) {
            return false;
        }
    }
    return Shape == other.Shape && Caption == other.Caption && Label == other.Label &&
           KeyType == other.KeyType && Used == other.Used;
}

TContainerAbstractKey* TKeyContainerList::GetKey(std::size_t index) const {
    return index < keys_.size() ? keys_[index].get() : nullptr;
}

void TKeyContainerList::Delete(std::size_t index) {
    if (index < keys_.size()) {
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void TKeyContainerList::Resize(std::size_t count) {
    // Replaces every key with a new empty one. The old keys are freed, so pointers earlier taken
    // from GetKey no longer hold.
    keys_.clear();
    keys_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        keys_.push_back(std::make_unique<TContainerAbstractKey>(contentManager_));
    }
}

// Fills down and up with the sequences that all given keys share in the layer. Both are left empty
// when two keys differ, the layer is out of range or no key is given; null entries are skipped.
void GetCommonLayerSequences(std::span<const TContainerAbstractKey* const> keys, int layer,
                             TKeySequence& down, TKeySequence& up) {
    down.Clear();
    up.Clear();
    if (layer < 0 || layer >= kLayerCount) {
        return;
    }
    const auto index = static_cast<std::size_t>(layer);
    const TKeyLayer* first = nullptr;
    for (const TContainerAbstractKey* key : keys) {
        if (key == nullptr) {
            continue;
        }
        const TKeyLayer& current = key->Layers[index];
        if (first != nullptr && !first->HasSameSequences(current)) {
            return;
        }
        // The first non-null key becomes the reference that every later key is compared with.
        first = first != nullptr ? first : &current;
    }
    if (first != nullptr) {
        down.Assign(first->Down);
        up.Assign(first->Up);
    }
}

}  // namespace zt
