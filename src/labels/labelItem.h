#pragma once

#include <cstdint>

#include "editors/elements/editElements.h"
#include "labels/labelString.h"

namespace zt {

class TLabelFonts;

// One formatted character of a label, or a paragraph end: it measures itself in its font at
// the edit's scale and draws its character centred in its box. Every item carries a whole
// format, paragraph ends included.
class TLabelEditorItem final : public TAbstractEditElement {
  public:
    // A space is where a line may wrap; a paragraph end is the paragraph's break.
    TLabelEditorItem(TLabelFonts& canvas, std::uint8_t character, const LabelFormat& format,
                     bool paragraphEnd = false);

    // Width, Height and Descent of the character in its font at the scale (a paragraph end is
    // one pixel wide, as high as its font).
    void Measure(double scale);
    void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const override;

    bool IsParagraphEnd() const { return Kind == EditElementKind::ParagraphBreak; }

    LabelFormat Format;
    std::uint8_t Char;

  private:
    TLabelFonts* canvas_;  // not owned: the fonts of the edit or renderer that made the item
};

}  // namespace zt
