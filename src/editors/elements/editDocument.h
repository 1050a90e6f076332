#pragma once

#include <QColor>
#include <cstdint>
#include <memory>
#include <optional>

#include "editGeometry.h"
#include "editParagraphs.h"
#include "paragraphLayout.h"

class QPainter;

namespace zt {

class TAbstractEditElement;

// The colours in which selected elements are painted; the control takes them from its palette.
struct EditColors {
    QColor Highlight{0, 120, 215};
    QColor HighlightedText{Qt::white};
};

// The content and editing logic of an element edit, without a window: paragraphs of elements,
// the caret, the signed selection, batched updates, caret movement, hit testing and painting
// onto any canvas. The control (TAbstractEdit) derives from it and answers the hooks; a document
// on its own lays out and paints for printing or in tests.
//
// Positions are global element indexes counted over all paragraphs, paragraph breaks included.
// The document always ends with a paragraph break, so it is never empty. The caret is an index in
// 0..count-1 and stands before that element; the selection is a length counted from the caret
// (positive: forward, negative: backward) whose far end never passes 0..count-1, so the final
// break can never be selected or deleted.
//
// Every editing operation runs inside an update: it begins one when none is open and ends it
// itself, and inside a caller's update it only records its changes. Updates are not counted: the
// one who began an update ends it. Ending an update lays out what changed, empties the selection
// and calls BeforeChange, AfterChange and SelectionChanged in this order.
class EditDocument {
  public:
    EditDocument();
    EditDocument(const EditDocument&) = delete;
    EditDocument& operator=(const EditDocument&) = delete;
    virtual ~EditDocument();

    // Begins an update when none is open and ends it when it began one.
    class UpdateScope {
      public:
        explicit UpdateScope(EditDocument& document);
        UpdateScope(const UpdateScope&) = delete;
        UpdateScope& operator=(const UpdateScope&) = delete;
        ~UpdateScope();

      private:
        EditDocument& document_;
        bool began_;
    };

    // Makes a new paragraph's break. The base makes a TParBreakEditElement.
    virtual std::unique_ptr<TAbstractEditElement> CreateParagraphBreak();

    int GetElementCount() const { return paragraphs_.ElementCount(); }
    // The element at a global index, nullptr outside the document.
    TAbstractEditElement* GetElement(int index) const;
    const TPargraphList& Paragraphs() const { return paragraphs_; }

    // 0: lines wrap at the width of the view.
    std::int32_t PageWidth() const { return pageWidth_; }
    void SetPageWidth(std::int32_t width);
    // Only used to paint the area outside the page.
    std::int32_t PageHeight() const { return pageHeight_; }
    void SetPageHeight(std::int32_t height) { pageHeight_ = height; }
    std::int32_t WrapWidth() const { return pageWidth_ != 0 ? pageWidth_ : ClientWidth(); }

    // Handed to every element's Paint on screen.
    double Scale() const { return scale_; }
    void SetScale(double scale) { scale_ = scale; }

    bool Updating() const { return updating_; }
    void BeginUpdate();
    void EndUpdate();

    int CaretPos() const { return caret_; }
    // Moves the caret; indexes outside 0..count-1 are ignored. Outside an update it also empties
    // the selection and brings the caret into view.
    void SetCaretPos(int index);
    int GetSelLength() const { return selLength_; }
    void SetSelLength(int length);
    // The first and last selected index; GetSelEnd is GetSelStart - 1 without a selection.
    int GetSelStart() const;
    int GetSelEnd() const;

    // Inserts before the caret (replacing the selection); the caret moves past the element.
    void InsertElement(std::unique_ptr<TAbstractEditElement> element);
    // Deletes count elements from start on, across paragraphs: deleting a paragraph break joins
    // the next paragraph to the one that holds start, which keeps its alignment and its break.
    // The caret keeps standing before the same element, or at start when that was deleted.
    void DeleteRange(int start, int count);
    void DeleteSelection();
    void DeleteBack();
    void DeleteForward();
    // Deletes every element but the last break; the first paragraph stays with its alignment.
    void Clear();
    // Ends a paragraph before the caret.
    void SplitParagraph();
    // The caret paragraph's alignment.
    ParagraphAlignment GetAlignment() const;
    // Aligns the caret's paragraph, or with a selection every paragraph holding a selected element.
    void SetAlignment(ParagraphAlignment alignment);

    // Caret movement; with extend the selection grows or shrinks from its far end.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveUp(bool extend);
    void MoveDown(bool extend);
    void MovePageUp(bool extend);
    void MovePageDown(bool extend);
    void MoveLineStart(bool extend);
    void MoveLineEnd(bool extend);
    void MoveTextStart(bool extend);
    void MoveTextEnd(bool extend);

    // The index of the element at a point in document coordinates: a point on an element (its
    // right edge included) gives that element, a point right of a line's end the element after
    // the line, a point above or below the text the first or last line.
    int HitTest(std::int32_t x, std::int32_t y) const;
    // The element's line box in document coordinates; empty at (0, 0) outside the document.
    EditRect GetElementRect(int index) const;

    // Lays every paragraph out again from the top and gives the new extent to the view.
    void RecalcExtent();
    // The document's size after the last layout of all paragraphs.
    std::int32_t ExtentWidth() const { return extentWidth_; }
    std::int32_t ExtentHeight() const { return extentHeight_; }

    // Paints the paragraphs that meet clip (document coordinates) with selection and caret; the
    // canvas origin stands at the clip's top-left corner.
    void Paint(QPainter& canvas, const EditRect& clip) const;
    // Paints every element onto another canvas, shifted by the rectangle's top-left corner, not
    // selected and at the given scale: printing and previews. With a visible area (canvas
    // coordinates) an element is left out when its box, grown by its own height on every side,
    // stays outside it: a long text clipped to a small frame paints its first lines only.
    void PaintTo(QPainter& canvas, const EditRect& rect, double scale,
                 const std::optional<EditRect>& visible = std::nullopt) const;

    bool CaretShown() const { return caretShown_; }
    const EditColors& Colors() const { return colors_; }

    // Used by the caret movement and by ScrollCaretIntoView: the size of the view's content area.
    virtual std::int32_t ClientWidth() const { return 0; }
    virtual std::int32_t ClientHeight() const { return 0; }
    // Scrolls the view so that the caret's element can be seen. The base has no view.
    virtual void ScrollCaretIntoView() {}

  protected:
    // Replaces the content by one empty left-aligned paragraph made with this class's
    // CreateParagraphBreak. A constructor cannot reach an override, so a descendant that makes
    // its own breaks calls this at the end of its constructor.
    void ResetDocument();

    void SetCaretShown(bool shown) { caretShown_ = shown; }
    void SetColors(const EditColors& colors) { colors_ = colors; }

    // Hooks for descendants and for the view; all empty here.
    virtual void BeforeChange() {}
    virtual void AfterChange() {}
    virtual void SelectionChanged() {}
    // A band of lines across the whole view, in document coordinates, is to be painted again.
    virtual void InvalidateBand(std::int32_t /*top*/, std::int32_t /*bottom*/) {}
    virtual void InvalidateAll() {}
    // The document's size changed (or was laid out again).
    virtual void ExtentChanged(std::int32_t /*width*/, std::int32_t /*height*/) {}
    // The caret moved outside an update, or an update that moved it ended.
    virtual void CaretMoved() {}

  private:
    friend class TParagraphData;
    friend class TAbstractEditElement;

    TParagraphData& ParagraphAt(int index) const { return *paragraphs_.Get(index); }
    // The caret's paragraph index and local index.
    TPargraphList::Location CaretLocation() const;
    void ElementChanged(TAbstractEditElement& element);
    void InvalidateSelection();
    void MoveCaret(bool extend, int target);
    int HitTestAt(std::int64_t x, std::int64_t y) const;
    // HitTest without the final clamp (a point right of the document's last line gives count),
    // and whether the point lies right of its line's end.
    struct LineHit {
        int index;
        bool pastLineEnd;
    };
    LineHit HitLine(std::int64_t x, std::int64_t y) const;
    int LineEndTarget() const;
    int VerticalTarget(bool down, std::int32_t distance) const;
    void SetExtent(std::int32_t width, std::int32_t height);

    TPargraphList paragraphs_;
    std::int32_t pageWidth_ = 0;
    std::int32_t pageHeight_ = 0;
    double scale_ = 1.0;
    bool updating_ = false;
    bool selectionChangePending_ = false;
    int caret_ = 0;
    int caretAtUpdateStart_ = 0;
    int selLength_ = 0;
    bool caretShown_ = false;
    std::int32_t extentWidth_ = 0;
    std::int32_t extentHeight_ = 0;
    EditColors colors_;
};

}  // namespace zt
