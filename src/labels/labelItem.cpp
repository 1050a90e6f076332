/*
 * Builds one editable character of a label and gives it a size and a drawing. The constructor sets
 * the item's kind from the character or from the paragraph-end flag. Measure fills Width, Height
 * and Descent from the font that the shared TLabelFonts gives for the format at a scale. Paint
 * then draws the character centred in that box, so Measure at the same scale must come before it.
 */
#include "labels/labelItem.h"

#include <QPainter>
#include <QString>

#include "labels/labelColours.h"
#include "labels/labelFonts.h"

namespace zt {

// A paragraph end ignores the character passed in and always stores the same fixed code as its
// Char.
TLabelEditorItem::TLabelEditorItem(TLabelFonts& canvas, std::uint8_t character,
                                   const LabelFormat& format, bool paragraphEnd)
    : Format(format), Char(paragraphEnd ? std::uint8_t{0x0D} : character), canvas_(&canvas) {
    if (paragraphEnd) {
        Kind = EditElementKind::ParagraphBreak;
    } else if (character == ' ') {
        Kind = EditElementKind::BreakOpportunity;
    }
}

void TLabelEditorItem::Measure(double scale) {
    const TLabelFonts::Font& font =
        canvas_->Get(Format.FontName, canvas_->PixelSize(Format.FontSize, scale), Format.Style);
    Width = IsParagraphEnd() ? 1 : font.metrics.horizontalAdvance(TLabelFonts::CharacterOf(Char));
    Height = font.metrics.height();
    Descent = font.metrics.descent();
    NeedsMeasure = false;
}

void TLabelEditorItem::Paint(QPainter& canvas, int x, bool selected, int y, double scale) const {
    if (IsParagraphEnd()) {
        return;
    }
    const TLabelFonts::Font& font =
        canvas_->Get(Format.FontName, canvas_->PixelSize(Format.FontSize, scale), Format.Style);
    canvas.setFont(font.font);
    canvas.setPen(selected ? SelectedTextColor() : ColorOfLabelValue(Format.Color));
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.drawText(QRect(x, y, Width, Height),
                    Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                    QString(TLabelFonts::CharacterOf(Char)));
}

}  // namespace zt
