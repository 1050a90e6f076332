#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "editGeometry.h"
#include "paragraphLayout.h"

class QPainter;

namespace zt {

class EditDocument;
class TAbstractEditElement;

// One paragraph of an element edit: its elements, the last of them its paragraph break, laid
// out into lines at the edit's wrap width. Element positions are relative to the paragraph's
// Top; the paragraph remembers which of its elements must be painted again.
class TParagraphData {
  public:
    // Appends the break the edit makes for new paragraphs.
    explicit TParagraphData(EditDocument& edit);
    TParagraphData(const TParagraphData&) = delete;
    TParagraphData& operator=(const TParagraphData&) = delete;
    ~TParagraphData();

    EditDocument& Edit() const { return *edit_; }

    int Count() const { return static_cast<int>(elements_.size()); }
    // The element at a local index, nullptr outside the paragraph.
    TAbstractEditElement* GetElement(int index) const;
    std::span<const std::unique_ptr<TAbstractEditElement>> Elements() const { return elements_; }
    // Adding or inserting makes the element this paragraph's and marks the paragraph dirty.
    void Add(std::unique_ptr<TAbstractEditElement> element);
    void Insert(int index, std::unique_ptr<TAbstractEditElement> element);
    // Frees the elements; indexes outside the paragraph are ignored.
    void Delete(int index, int count = 1);
    // Moves the first count elements, in order, into the target before its break, in one step;
    // the target is marked dirty. A split or a join moves a paragraph's text this way.
    void MoveLeadingTo(int count, TParagraphData& target);

    // The paragraph's box in document coordinates.
    EditRect GetRect() const { return {0, Top, Width, Top + Height}; }

    // Stores the alignment, lays the paragraph out at once and marks it dirty.
    void SetAlignment(ParagraphAlignment alignment);

    // Lays the elements out at the edit's wrap width.
    void Layout();
    // Lays the paragraph out again; whether its height changed.
    bool Update();
    // Lays it out and forgets that it was dirty or to be painted.
    void FullLayout();
    // Asks the edit to paint again, one band across the view per line, every line holding an
    // element marked for painting; clears the marks.
    void InvalidateChanged();
    // The paragraph and all its elements are to be laid out and painted again.
    void MarkDirty();
    // The paragraph moved as a whole: all its elements are to be painted where it now stands.
    // Marks stay until the paragraph is painted or fully laid out, so marking again before that
    // costs nothing: an update that inserts element by element marks each element once.
    void MarkMoved();

    // Paints the elements that meet clip (document coordinates) with the edit's selection and
    // caret; the canvas origin stands at the clip's top-left corner.
    void Paint(QPainter& canvas, const EditRect& clip) const;

    std::int32_t Top = 0;         // in document coordinates
    std::int32_t FirstIndex = 0;  // global index of the first element
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    bool Dirty = true;
    bool NeedsRepaint = true;
    ParagraphAlignment Alignment = ParagraphAlignment::Left;

  private:
    EditDocument* edit_;
    std::vector<std::unique_ptr<TAbstractEditElement>> elements_;
    // Every element is marked NeedsRepaint; only this paragraph clears the marks.
    bool allMarked_ = false;
};

// The paragraphs of an element edit, owned, in document order.
class TPargraphList {
  public:
    explicit TPargraphList(EditDocument& edit) : edit_(&edit) {}
    TPargraphList(const TPargraphList&) = delete;
    TPargraphList& operator=(const TPargraphList&) = delete;

    // A new paragraph (holding the edit's new break) appended, or inserted before index.
    TParagraphData& Add();
    TParagraphData& Insert(int index);
    // Frees count paragraphs from index on, in one step; what lies outside the list is ignored.
    void Delete(int index, int count = 1);
    void Clear() { paragraphs_.clear(); }

    int Count() const { return static_cast<int>(paragraphs_.size()); }
    // The paragraph at an index, nullptr outside the list.
    TParagraphData* Get(int index) const;
    // The index of a paragraph of this list, -1 for any other.
    int IndexOf(const TParagraphData* paragraph) const;

    // Where a global element index lies: the paragraph's index and the element's index inside
    // it. Nothing for an index outside the document. Relies on FirstIndex being current.
    struct Location {
        int paragraph = 0;
        int local = 0;
    };
    std::optional<Location> Find(int globalIndex) const;

    // Refreshes FirstIndex of the paragraphs from the given one on; the edit calls it after
    // every change to the number of elements.
    void Reindex(int from = 0);
    // Elements of all paragraphs, breaks included.
    int ElementCount() const;

  private:
    EditDocument* edit_;
    std::vector<std::unique_ptr<TParagraphData>> paragraphs_;
};

}  // namespace zt
