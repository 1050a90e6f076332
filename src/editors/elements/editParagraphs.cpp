/*
 * Keeps a paragraph's owned elements and the document's owned paragraphs, and ties both to the
 * edit for layout, repainting and painting. Inserting or moving an element hands it to the
 * paragraph and marks it for repainting. Layout asks LayoutParagraph for positions at the edit's
 * wrap width, and InvalidateChanged turns the marks into bands that the edit repaints. The list
 * resolves global element indexes through each paragraph's FirstIndex, which holds only after
 * Reindex has run since the last change in element counts.
 */
#include "editParagraphs.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

#include "editDocument.h"
#include "editElements.h"

namespace zt {

TParagraphData::TParagraphData(EditDocument& edit) : edit_(&edit) {
    // The edit's break goes in through Add, which also marks the new paragraph dirty.
    Add(edit.CreateParagraphBreak());
}

TParagraphData::~TParagraphData() = default;

TAbstractEditElement* TParagraphData::GetElement(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return elements_[static_cast<std::size_t>(index)].get();
}

void TParagraphData::Add(std::unique_ptr<TAbstractEditElement> element) {
    Insert(Count(), std::move(element));
}

void TParagraphData::Insert(int index, std::unique_ptr<TAbstractEditElement> element) {
    if (element == nullptr) {
        return;
    }
    // An out-of-range index is clamped: with 3 elements, -2 inserts at 0 and 9 appends at 3.
    index = std::clamp(index, 0, Count());
    // Setting Paragraph is what lets the element's Changed and SelectedTextColor reach this
    // paragraph's edit.
    element->Paragraph = this;
    element->NeedsRepaint = true;
    elements_.insert(elements_.begin() + index, std::move(element));
    MarkDirty();
}

void TParagraphData::Delete(int index, int count) {
    if (index < 0 || index >= Count() || count <= 0) {
        return;
    }
    // The count is cut at the end of the paragraph: index 2 with count 10 in a paragraph of 4
    // frees elements 2 and 3.
    const int end = std::min(Count(), index + count);
    elements_.erase(elements_.begin() + index, elements_.begin() + end);
}

void TParagraphData::MoveLeadingTo(int count, TParagraphData& target) {
    count = std::clamp(count, 0, Count());
    const auto first = elements_.begin();
    const auto last = first + count;
    for (auto moving = first; moving != last; ++moving) {
        (*moving)->Paragraph = &target;
        (*moving)->NeedsRepaint = true;
    }
    auto& into = target.elements_;
    // Inserting at end() - 1 puts the moved elements, in their order, before the target's last
    // element; the target must not be empty.
    into.insert(into.end() - 1, std::make_move_iterator(first), std::make_move_iterator(last));
    // The insert left null unique_ptrs behind, and erasing them here shifts the remaining elements
    // to the front.
    elements_.erase(first, last);
    target.MarkDirty();
}

void TParagraphData::SetAlignment(ParagraphAlignment alignment) {
    Alignment = alignment;
    Layout();
    MarkDirty();
}

void TParagraphData::Layout() {
    const ParagraphLayoutResult result = LayoutParagraph(elements_, Alignment, edit_->WrapWidth());
    Width = result.Width;
    Height = result.Height;
    // The OR keeps a repaint that was already asked for; a layout can only add one.
    NeedsRepaint = NeedsRepaint || result.NeedsRepaint;
}

bool TParagraphData::Update() {
    const std::int32_t oldHeight = Height;
    Layout();
    // Only the height is compared, because a change there moves the paragraphs below; a change in
    // width alone returns false.
    return Height != oldHeight;
}

void TParagraphData::FullLayout() {
    Layout();
    Dirty = false;
    NeedsRepaint = false;
    for (const auto& element : elements_) {
        element->NeedsRepaint = false;
    }
    // Clearing allMarked_ makes the next MarkMoved mark every element again.
    allMarked_ = false;
}

void TParagraphData::InvalidateChanged() {
    bool bandPending = false;
    std::int32_t lastBandTop = 0;
    for (const auto& element : elements_) {
        // Elements that follow on the line just sent are skipped. Only the last band's line is
        // remembered, so marked elements with LineTop 0, 0, 20, 0 send bands for 0, 20 and 0
        // again.
        if (element->NeedsRepaint && (!bandPending || element->LineTop != lastBandTop)) {
            // Adding Top turns the line into document coordinates; InvalidateBand turns those into
            // view rows.
            edit_->InvalidateBand(Top + element->LineTop, Top + element->LineBottom);
            lastBandTop = element->LineTop;
            bandPending = true;
        }
        element->NeedsRepaint = false;
    }
    NeedsRepaint = false;
    allMarked_ = false;
}

void TParagraphData::MarkDirty() {
    Dirty = true;
    MarkMoved();
}

void TParagraphData::MarkMoved() {
    NeedsRepaint = true;
    // Skipping is safe because Insert and MoveLeadingTo mark the elements they add themselves, so
    // every element is still marked.
    if (allMarked_) {
        return;
    }
    for (const auto& element : elements_) {
        element->NeedsRepaint = true;
    }
    allMarked_ = true;
}

void TParagraphData::Paint(QPainter& canvas, const EditRect& clip) const {
    const EditDocument& edit = *edit_;
    const bool selection = edit.GetSelLength() != 0;
    const int selStart = edit.GetSelStart();
    const int selEnd = edit.GetSelEnd();
    for (int local = 0; local < Count(); ++local) {
        const TAbstractEditElement& element = *elements_[static_cast<std::size_t>(local)];
        // X is already in document coordinates, while Y counts from the paragraph's Top.
        const EditRect box{element.X, Top + element.Y, element.X + element.Width,
                           Top + element.Y + element.Height};
        if (!box.Meets(clip)) {
            continue;
        }
        const int index = FirstIndex + local;
        // The element is placed relative to the clip's corner, which is where the canvas origin
        // stands.
        const int dx = element.X - clip.Left;
        const int dy = Top + element.Y - clip.Top;
        // The selection includes selEnd itself.
        const bool selected = selection && index >= selStart && index <= selEnd;
        if (selected) {
            // The highlight fills the whole line height, not just the element's box, so elements
            // of different heights on one line form an even band.
            canvas.fillRect(dx, Top + element.LineTop - clip.Top, element.Width,
                            element.LineBottom - element.LineTop, edit.Colors().Highlight);
        }
        element.Paint(canvas, dx, selected, dy, edit.Scale());
        if (edit.CaretShown() && index == edit.CaretPos()) {
            // An inverted line shows on any background and on the highlight.
            canvas.save();
            // XOR with white inverts the pixels below it.
            canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            canvas.setPen(QPen(Qt::white, 0));
            // The caret is drawn on the left edge of the element at CaretPos, as high as that
            // element.
            canvas.drawLine(dx, dy, dx, dy + element.Height - 1);
            canvas.restore();
        }
    }
}

TParagraphData& TPargraphList::Add() {
    return Insert(Count());
}

TParagraphData& TPargraphList::Insert(int index) {
    index = std::clamp(index, 0, Count());
    // The new paragraph's FirstIndex stays 0 until Reindex runs.
    auto paragraph = std::make_unique<TParagraphData>(*edit_);
    TParagraphData& result = *paragraph;
    paragraphs_.insert(paragraphs_.begin() + index, std::move(paragraph));
    return result;
}

void TPargraphList::Delete(int index, int count) {
    if (index < 0 || index >= Count() || count <= 0) {
        return;
    }
    const int end = std::min(Count(), index + count);
    paragraphs_.erase(paragraphs_.begin() + index, paragraphs_.begin() + end);
}

TParagraphData* TPargraphList::Get(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return paragraphs_[static_cast<std::size_t>(index)].get();
}

int TPargraphList::IndexOf(const TParagraphData* paragraph) const {
    const auto found = std::find_if(paragraphs_.begin(), paragraphs_.end(),
                                    [&](const auto& own) { return own.get() == paragraph; });
    return found == paragraphs_.end() ? -1 : static_cast<int>(found - paragraphs_.begin());
}

std::optional<TPargraphList::Location> TPargraphList::Find(int globalIndex) const {
    if (globalIndex < 0 || globalIndex >= ElementCount()) {
        return std::nullopt;
    }
    // The last paragraph whose first index is not beyond the index.
    const auto after = std::upper_bound(
        paragraphs_.begin(), paragraphs_.end(), globalIndex,
        [](int index, const auto& paragraph) { return index < paragraph->FirstIndex; });
    // upper_bound finds the first paragraph that starts after the index, and the one before it
    // holds the index. With FirstIndex 0, 4 and 9 and index 6, it stops at paragraph 2, so the
    // result is paragraph 1, local 2.
    const int paragraph = static_cast<int>(std::distance(paragraphs_.begin(), after)) - 1;
    return Location{paragraph, globalIndex - Get(paragraph)->FirstIndex};
}

void TPargraphList::Reindex(int from) {
    from = std::clamp(from, 0, Count());
    // Counting starts after the paragraph before from, so that paragraph's FirstIndex must already
    // be current.
    std::int32_t index = from > 0 ? Get(from - 1)->FirstIndex + Get(from - 1)->Count() : 0;
    for (int i = from; i < Count(); ++i) {
        TParagraphData& paragraph = *Get(i);
        paragraph.FirstIndex = index;
        index += paragraph.Count();
    }
}

int TPargraphList::ElementCount() const {
    if (paragraphs_.empty()) {
        return 0;
    }
    const TParagraphData& last = *paragraphs_.back();
    // The last paragraph's FirstIndex plus its count is the total only while FirstIndex is
    // current.
    return last.FirstIndex + last.Count();
}

}  // namespace zt
