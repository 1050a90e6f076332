/*
 * Gives the element base its default drawing, its change notice and its highlight text colour, and
 * makes the paragraph break a box that draws nothing. Changed always sets the element's marks, but
 * it reports to an edit only when the element sits in a paragraph; an element not yet inserted
 * just keeps its marks.
 */
#include "editElements.h"

#include <QPainter>

#include "editDocument.h"
#include "editParagraphs.h"

namespace zt {

void TAbstractEditElement::Paint(QPainter& canvas, int x, bool /*selected*/, int y,
                                 double /*scale*/) const {
    canvas.save();
    canvas.setPen(QPen(Qt::black, 0));
    canvas.setBrush(Qt::white);
    const QRect box(x, y, Width, Height);
    // The rectangle is shrunk by one pixel because a pen-drawn QRect outline covers one pixel more
    // than its width and height, so the outline stays inside the Width by Height box.
    canvas.drawRect(box.adjusted(0, 0, -1, -1));
    canvas.drawLine(box.topLeft(), box.bottomRight());
    canvas.drawLine(box.topRight(), box.bottomLeft());
    canvas.restore();
}

void TAbstractEditElement::Changed() {
    NeedsMeasure = true;
    NeedsRepaint = true;
    if (Paragraph != nullptr) {
        Paragraph->Edit().ElementChanged(*this);
    }
}

QColor TAbstractEditElement::SelectedTextColor() const {
    return Paragraph != nullptr ? Paragraph->Edit().Colors().HighlightedText
                                : EditColors{}.HighlightedText;
}

TParBreakEditElement::TParBreakEditElement(std::int32_t width, std::int32_t height) {
    Kind = EditElementKind::ParagraphBreak;
    Width = width;
    Height = height;
}

void TParBreakEditElement::Paint(QPainter& /*canvas*/, int /*x*/, bool /*selected*/, int /*y*/,
                                 double /*scale*/) const {}

}  // namespace zt
