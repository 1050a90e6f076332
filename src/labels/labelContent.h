#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "labels/labelString.h"

namespace zt {

class EditDocument;
class TLabelEditorItem;
class TLabelFonts;

// Which attributes ApplyAttributes sets.
inline constexpr unsigned kApplyFontName = 1;
inline constexpr unsigned kApplyFontSize = 2;
inline constexpr unsigned kApplyStyle = 4;
inline constexpr unsigned kApplyColor = 8;

// What makes an element edit hold a label: its items, the format new characters take (the
// typing format), the background, reading and writing the key-label string, and the
// attributes of the text. The label edit on screen and the label renderer without a window
// share it; their document makes its paragraph breaks through MakeItem.
class TLabelContent {
  public:
    TLabelContent(EditDocument& document, TLabelFonts& fonts);
    TLabelContent(const TLabelContent&) = delete;
    TLabelContent& operator=(const TLabelContent&) = delete;

    TLabelFonts& Fonts() const { return *fonts_; }

    // A character (or paragraph end) in the typing format, measured at the document's scale.
    std::unique_ptr<TLabelEditorItem> MakeItem(std::uint8_t character,
                                               bool paragraphEnd = false) const;

    // Replaces the content by the label, inside one update; the caret ends after the text and
    // the typing format is the one the string ended with.
    void Load(const KeyLabel& label);
    KeyLabel Save() const;

    // The item at a global index; none outside the document.
    TLabelEditorItem* GetItem(int index) const;

    // The attributes of the current text: of the first selected character (the typing format
    // when only paragraph ends are selected), and without a selection the typing format, which
    // is the format of the text before the caret unless the user has just chosen another.
    LabelFormat GetAttributes() const;
    // Sets the masked attributes of every selected item (paragraph ends included), keeping the
    // selection; without a selection only what is typed next takes them.
    void ApplyAttributes(unsigned mask, const LabelFormat& values);
    // Switches one style bit on or off the same way, leaving each item's other style bits.
    void SetStyleBit(std::uint8_t bit, bool on);

    // Tells the content that the caret or the selection may have moved: when they did, typing
    // goes on in the format of the text there (of the first selected character, or of the
    // item before the caret).
    void FollowCaret();

    // Measures every item again at the document's scale (after a zoom).
    void Remeasure();

    LabelFormat Typing;
    std::uint32_t Background = kLabelWhite;

  private:
    void ApplyToSelection(const std::function<void(LabelFormat&)>& change);
    LabelFormat FormatOfText() const;

    EditDocument* document_;
    TLabelFonts* fonts_;
    int followedCaret_ = -1;
    int followedSelection_ = 0;
};

}  // namespace zt
