#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/datacontainer.h"

namespace zt {

class TAbstractContentManager;

// What one element of a key macro does. The values are stored in files and images.
enum class ElementKind : std::int32_t {
    KeyDown = 1,        // key number 1..143
    KeyUp = 2,          // key number
    Click = 3,          // key number: down, then up
    Pause = 4,          // tenths of a second, 0..15
    Character = 5,      // a byte of the single-byte code page
    DeviceCommand = 6,  // command byte, sent behind the device's escape prefix
    Set1Code = 7,       // record 1..248 of the set-1 code table
    RawByte = 8,        // byte 0..255
};

struct TKeySeqElement {
    ElementKind Kind{};
    std::int32_t Value = 0;

    friend bool operator==(const TKeySeqElement&, const TKeySeqElement&) = default;
};

// A key macro: the elements a key sends, in order. Appending (and so assigning) hands the
// whole sequence to its content manager, which rewrites it into what the device kind can
// send; Add and AddElement store exactly what they are given.
class TKeySequence {
public:
    explicit TKeySequence(const TAbstractContentManager* contentManager = nullptr)
        : ContentManager(contentManager) {}
    TKeySequence(const TKeySequence&) = delete;
    TKeySequence& operator=(const TKeySequence&) = delete;
    TKeySequence(TKeySequence&&) = default;
    TKeySequence& operator=(TKeySequence&&) = default;

    // The manager that normalises appended elements (not owned; none: nothing is rewritten).
    const TAbstractContentManager* ContentManager;

    // Appends an element of kind and value 0; the reference lives until the next change.
    TKeySeqElement& AddElement();
    void Add(ElementKind kind, std::int32_t value) { elements_.push_back({kind, value}); }
    void Add(TKeySeqElement element) { elements_.push_back(element); }

    std::size_t Count() const { return elements_.size(); }
    bool IsEmpty() const { return elements_.empty(); }
    const TKeySeqElement& GetElement(std::size_t index) const { return elements_.at(index); }
    TKeySeqElement& GetElement(std::size_t index) { return elements_.at(index); }
    std::span<const TKeySeqElement> Elements() const { return elements_; }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

    void Delete(std::size_t index);
    // Deletes every element for which drop(element) holds, in one pass; gives their count.
    template <typename Drop>
    std::size_t DeleteIf(Drop drop) {
        return static_cast<std::size_t>(std::erase_if(elements_, drop));
    }
    void Clear() { elements_.clear(); }
    // Room for count elements, so that appending them allocates once.
    void Reserve(std::size_t count) { elements_.reserve(count); }
    // Takes over the elements of source, which is left empty, as they stand: the content
    // manager is not asked to rewrite them, and this sequence keeps its own.
    void TakeElements(TKeySequence& source);

    // Clear, then Append. Assigning a sequence to itself changes nothing.
    void Assign(const TKeySequence& source);
    // Appends copies of the source's elements, then lets the content manager normalise the
    // whole sequence.
    void Append(const TKeySequence& source);
    // Turns every key down directly followed by the key up of the same key into a click.
    void MergeClicks();
    // Appends the element as MergeClicks would leave it: a key up of the key whose key down
    // is the last element turns that key down into a click instead.
    void AddMergingClick(TKeySeqElement element) {
        if (!elements_.empty() && MakesClick(elements_.back(), element)) {
            elements_.back().Kind = ElementKind::Click;
            return;
        }
        elements_.push_back(element);
    }

    // Same elements in the same order (the content managers are not compared).
    bool HasSameElements(const TKeySequence& other) const { return elements_ == other.elements_; }

private:
    // The key up of the key whose key down comes right before it: the two make one click.
    static bool MakesClick(const TKeySeqElement& previous, const TKeySeqElement& current) {
        return previous.Kind == ElementKind::KeyDown && current.Kind == ElementKind::KeyUp &&
               previous.Value == current.Value;
    }

    std::vector<TKeySeqElement> elements_;
};

// Key-click sound of the device.
enum class KeyClick : std::int32_t { Disabled = 0, Short = 1, Middle = 2, Long = 3 };
// What a key does to Caps Lock or Num Lock.
enum class LockAction : std::int32_t { DontChange = 0, ForceOn = 1, ForceOff = 2 };

// One of the four layers of a key.
class TKeyLayer {
public:
    explicit TKeyLayer(const TAbstractContentManager* contentManager)
        : Down(contentManager), Up(contentManager) {}

    TKeySequence Down;  // sent when the key is pressed
    TKeySequence Up;    // sent when it is released
    bool AutoRepeat = false;
    KeyClick Click = KeyClick::Disabled;
    LockAction CapsAction = LockAction::DontChange;
    LockAction NumAction = LockAction::DontChange;
    std::int32_t AccessLevel = 0;  // touch-memory access level 0..3 that the key needs

    void Assign(const TKeyLayer& source);
    // Makes the layer what a new one is, Caps and Num actions included.
    void Clear();
    // AutoRepeat alone does not make a layer hold something.
    bool IsEmpty() const;

    bool HasSameSequences(const TKeyLayer& other) const;
    // Everything that Assign copies is equal.
    bool HasSameContent(const TKeyLayer& other) const;
};

inline constexpr int kLayerCount = 4;

// Key types (KeyType).
inline constexpr std::int32_t kKeyTypeMacro = 0;
inline constexpr std::int32_t kKeyTypeShiftLayer0 = 1;  // 1..4: shift to layer 0..3 while held
inline constexpr std::int32_t kKeyTypeLockLayer0 = 5;   // 5..8: lock layer 0..3
inline constexpr std::int32_t kKeyTypeStepUp = 9;
inline constexpr std::int32_t kKeyTypeStepDown = 10;
inline constexpr std::int32_t kKeyTypeFreeAccess = 11;

// One key cell of a key matrix.
class TContainerAbstractKey : public TAbstractDataContainer {
public:
    explicit TContainerAbstractKey(const TAbstractContentManager* contentManager = nullptr);

    // A key is present in the cell, as the anchor of a key or as a cell covered by a merged
    // key.
    bool Used = false;
    std::string Caption;  // bytes: the text shown on the key in the project window
    std::string Label;    // bytes: the key-cap label in its escape-coded form
    std::uint8_t Shape = 0;
    std::int32_t Position = 0;  // the key's index in its matrix's key list
    std::int32_t KeyType = kKeyTypeMacro;
    std::array<TKeyLayer, kLayerCount> Layers;

    // Label geometry in centimetres, written by the key-matrix view, read by the label sheet.
    double LabelWidth = 0;
    double LabelHeight = 0;
    double LabelWidthWide = 0;
    double LabelHeightTall = 0;
    double LabelLeft = 0;
    double LabelTop = 0;

    const TAbstractContentManager* ContentManager() const { return contentManager_; }

    bool IsEmpty() const override;
    bool CanAssign(const TAbstractDataContainer& source) const override;
    // From a key only: remembers the source and copies Shape, Caption, Label, KeyType, Used
    // and the four layers; the cell, Position and the label geometry stay.
    void Assign(const TAbstractDataContainer& source) override;
    // Empties Caption, KeyType and Shape and clears the layers; Label stays.
    void Clear() override;
    std::unique_ptr<TAbstractDataContainer> Clone() const override;

    // The caption that the key's content suggests.
    std::string MakeCaption() const;
    // For a macro key whether that layer holds nothing; a key of any other type is never
    // empty on a layer.
    bool IsLayerEmpty(int layer) const;
    // Everything that Assign copies is equal.
    bool HasSameContent(const TContainerAbstractKey& other) const;

private:
    const TAbstractContentManager* contentManager_;
};

// The keys of one matrix, owned, in list order.
class TKeyContainerList {
public:
    explicit TKeyContainerList(const TAbstractContentManager* contentManager = nullptr)
        : contentManager_(contentManager) {}

    std::size_t Count() const { return keys_.size(); }
    // The key at an index, nothing outside the list.
    TContainerAbstractKey* GetKey(std::size_t index) const;
    void Delete(std::size_t index);
    void Clear() { keys_.clear(); }
    // Empties the list and appends count new keys.
    void Resize(std::size_t count);

private:
    const TAbstractContentManager* contentManager_;
    std::vector<std::unique_ptr<TContainerAbstractKey>> keys_;
};

// The layer all given keys share: when the layer's Down and Up sequences are equal in all of
// them (and there is at least one key) they are assigned to the outputs, otherwise the
// outputs stay empty. The key editors show it when several keys are selected.
void GetCommonLayerSequences(std::span<const TContainerAbstractKey* const> keys, int layer,
                             TKeySequence& down, TKeySequence& up);

}  // namespace zt
