#pragma once

#include <QColor>
#include <cstdint>

class QPainter;

namespace zt {

class TParagraphData;

// What an element is to the line breaking.
enum class EditElementKind : std::uint8_t {
    Ordinary = 0,
    ParagraphBreak = 1,
    BreakOpportunity =
        2,  // a word separator: a line may wrap after it, and it may hang past the edge
};

// One box of an element edit. A descendant measures the box (Width, Height, Descent) and paints
// it; the paragraph's layout writes where it stands. An element belongs to one paragraph, which
// owns it.
class TAbstractEditElement {
  public:
    TAbstractEditElement() = default;
    TAbstractEditElement(const TAbstractEditElement&) = delete;
    TAbstractEditElement& operator=(const TAbstractEditElement&) = delete;
    virtual ~TAbstractEditElement() = default;

    // Draws the element with its top-left corner at (x, y); selected elements stand on the
    // highlight colour, which the paragraph has already filled in. The base draws a placeholder:
    // its box with both diagonals.
    virtual void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const;

    // An element that stands for data the edit cannot show or change (a command the device kind
    // has no item for, a value out of range read from a file). It is kept as it is and written
    // back unchanged; descendants never alter it in place. The user may still delete it.
    virtual bool IsReadOnly() const { return false; }

    // Tells the edit that what the element shows has changed: it is laid out and painted again
    // (inside the edit's update, or in one of its own when none is open).
    void Changed();

    // Written by the layout: the element's line (relative to the paragraph's top), its left edge
    // in document coordinates and its top relative to the paragraph's top.
    std::int32_t LineTop = 0;
    std::int32_t LineBottom = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    // Set by anyone; cleared only by the paragraph that holds the element.
    bool NeedsRepaint = true;
    bool NeedsMeasure = false;

    // Set by the descendant when it measures the element. Descent is the part of Height below
    // the baseline.
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t Descent = 0;
    EditElementKind Kind = EditElementKind::Ordinary;

    // The paragraph that holds the element; set when it is inserted.
    TParagraphData* Paragraph = nullptr;

  protected:
    // The colour of text on the highlight, as the edit that holds the element paints it.
    QColor SelectedTextColor() const;
};

// The base paragraph break: an invisible box. Every paragraph ends with exactly one break.
class TParBreakEditElement : public TAbstractEditElement {
  public:
    // The capture edits make their breaks as high as their items (3 by 23).
    explicit TParBreakEditElement(std::int32_t width = 3, std::int32_t height = 10);

    void Paint(QPainter& canvas, int x, bool selected, int y, double scale) const override;
};

}  // namespace zt
