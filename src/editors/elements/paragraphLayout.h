#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace zt {

class TAbstractEditElement;

// How a paragraph's lines stand between 0 and the wrap width. The values are stored in key
// labels.
enum class ParagraphAlignment : std::uint8_t { Left = 0, Right = 1, Centre = 2, Justify = 3 };

struct ParagraphLayoutResult {
    std::int32_t Width = 0;     // the largest right edge of a line's last element
    std::int32_t Height = 0;    // the sum of the line heights
    bool NeedsRepaint = false;  // some element moved, was measured again or was already marked
};

// Breaks a paragraph's elements (its break last) into lines no wider than wrapWidth and places
// them: each element gets its line, its left edge and its top, all elements of a line standing
// on one baseline. Lines wrap after break opportunities; an element wider than the line stands
// alone on it, and break opportunities may hang past the edge. Before breaking, the paragraph
// break takes the height and descent of the element before it, so that an empty last line is as
// high as the text above it.
ParagraphLayoutResult LayoutParagraph(
    std::span<const std::unique_ptr<TAbstractEditElement>> elements, ParagraphAlignment alignment,
    std::int32_t wrapWidth);

}  // namespace zt
