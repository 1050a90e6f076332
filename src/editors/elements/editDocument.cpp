#include "editDocument.h"

#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "editElements.h"

namespace zt {
namespace {

// Far below any document: the band under the text reaches the bottom of every view.
constexpr std::int32_t kBelowEverything = std::numeric_limits<std::int32_t>::max() / 2;

}  // namespace

EditDocument::UpdateScope::UpdateScope(EditDocument& document)
    : document_(document), began_(!document.Updating()) {
    if (began_) {
        document_.BeginUpdate();
    }
}

EditDocument::UpdateScope::~UpdateScope() {
    if (began_) {
        document_.EndUpdate();
    }
}

EditDocument::EditDocument() : paragraphs_(*this) {
    ResetDocument();
}

EditDocument::~EditDocument() = default;

std::unique_ptr<TAbstractEditElement> EditDocument::CreateParagraphBreak() {
    return std::make_unique<TParBreakEditElement>();
}

void EditDocument::ResetDocument() {
    paragraphs_.Clear();
    paragraphs_.Add();
    paragraphs_.Reindex();
    caret_ = 0;
    caretAtUpdateStart_ = 0;
    selLength_ = 0;
    RecalcExtent();
}

TAbstractEditElement* EditDocument::GetElement(int index) const {
    const auto location = paragraphs_.Find(index);
    if (!location) {
        return nullptr;
    }
    return ParagraphAt(location->paragraph).GetElement(location->local);
}

TPargraphList::Location EditDocument::CaretLocation() const {
    // The caret always stands on an element of the document.
    return *paragraphs_.Find(caret_);
}

void EditDocument::SetPageWidth(std::int32_t width) {
    if (width != pageWidth_) {
        pageWidth_ = width;
        RecalcExtent();
    }
}

void EditDocument::BeginUpdate() {
    updating_ = true;
    caretAtUpdateStart_ = caret_;
}

void EditDocument::EndUpdate() {
    BeforeChange();

    // Lay out what changed, from the top, and find what moved.
    std::int32_t y = 0;
    std::int32_t index = 0;
    std::int32_t widest = 0;
    int firstResized = paragraphs_.Count();
    for (int i = 0; i < paragraphs_.Count(); ++i) {
        TParagraphData& paragraph = ParagraphAt(i);
        if (paragraph.Top != y) {
            paragraph.MarkMoved();
        }
        paragraph.Top = y;
        paragraph.FirstIndex = index;
        if (paragraph.Dirty && paragraph.Update()) {
            firstResized = std::min(firstResized, i);
        }
        paragraph.Dirty = false;
        widest = std::max(widest, paragraph.Width);
        index += paragraph.Count();
        y += paragraph.Height;
    }

    // Every update ends with an empty selection. The old highlight goes with it, wherever the
    // layout has put its elements now.
    InvalidateSelection();
    SetSelLength(0);

    for (int i = 0; i < paragraphs_.Count(); ++i) {
        TParagraphData& paragraph = ParagraphAt(i);
        if (i >= firstResized || paragraph.NeedsRepaint) {
            paragraph.InvalidateChanged();
        }
    }
    InvalidateBand(y, kBelowEverything);
    SetExtent(widest, y);

    updating_ = false;
    ScrollCaretIntoView();
    if (caret_ != caretAtUpdateStart_) {
        CaretMoved();
    }
    AfterChange();
    if (selectionChangePending_) {
        selectionChangePending_ = false;
        SelectionChanged();
    }
}

void EditDocument::SetCaretPos(int index) {
    if (index == caret_ || index < 0 || index >= GetElementCount()) {
        return;
    }
    if (updating_) {
        // Only the caret moves; the selection's far end stays inside the document.
        caret_ = index;
        selLength_ = std::clamp(caret_ + selLength_, 0, GetElementCount() - 1) - caret_;
        return;
    }
    SetSelLength(0);
    caret_ = index;
    CaretMoved();
    ScrollCaretIntoView();
    SelectionChanged();
}

void EditDocument::SetSelLength(int length) {
    if (!updating_) {
        InvalidateSelection();
    }
    const std::int64_t target =
        std::clamp<std::int64_t>(std::int64_t{caret_} + length, 0, GetElementCount() - 1);
    selLength_ = static_cast<int>(target - caret_);
    if (updating_) {
        selectionChangePending_ = true;
    } else {
        SelectionChanged();
        InvalidateSelection();
    }
}

int EditDocument::GetSelStart() const {
    return selLength_ > 0 ? caret_ : caret_ + selLength_;
}

int EditDocument::GetSelEnd() const {
    return selLength_ > 0 ? caret_ + selLength_ - 1 : caret_ - 1;
}

void EditDocument::InvalidateSelection() {
    if (selLength_ == 0) {
        return;
    }
    const int last = GetElementCount() - 1;
    const EditRect first = GetElementRect(std::clamp(GetSelStart(), 0, last));
    const EditRect end = GetElementRect(std::clamp(GetSelEnd(), 0, last));
    InvalidateBand(std::min(first.Top, end.Top), std::max(first.Bottom, end.Bottom));
}

void EditDocument::InsertElement(std::unique_ptr<TAbstractEditElement> element) {
    if (element == nullptr) {
        return;
    }
    UpdateScope update(*this);
    DeleteSelection();
    const TPargraphList::Location at = CaretLocation();
    ParagraphAt(at.paragraph).Insert(at.local, std::move(element));
    paragraphs_.Reindex(at.paragraph);
    ++caret_;
}

void EditDocument::DeleteRange(int start, int count) {
    const int total = GetElementCount();
    if (start < 0 || start >= total) {
        return;
    }
    count = std::min(count, total - start);
    if (count <= 0) {
        return;
    }
    UpdateScope update(*this);
    SetSelLength(0);
    const TPargraphList::Location at = *paragraphs_.Find(start);
    TParagraphData& paragraph = ParagraphAt(at.paragraph);
    paragraph.MarkDirty();
    int remaining = count;

    // What the paragraph holds from start on, its break excepted.
    const int ownDeleted = std::min(remaining, paragraph.Count() - 1 - at.local);
    paragraph.Delete(at.local, ownDeleted);
    remaining -= ownDeleted;

    // Following paragraphs that the rest covers entirely, freed together: freed one by one,
    // each would move every paragraph after it, and clearing thousands of short lines would
    // cost the square of their number.
    const int next = at.paragraph + 1;
    int covered = next;
    while (remaining > 0 && covered < paragraphs_.Count() &&
           ParagraphAt(covered).Count() <= remaining) {
        remaining -= ParagraphAt(covered).Count();
        ++covered;
    }
    paragraphs_.Delete(next, covered - next);

    // The paragraph's break goes: the rest of the next paragraph joins this one, before its break.
    if (remaining > 0 && next < paragraphs_.Count()) {
        TParagraphData& following = ParagraphAt(next);
        --remaining;
        following.Delete(0, remaining);
        remaining = 0;
        following.MoveLeadingTo(following.Count() - 1, paragraph);
        paragraphs_.Delete(next);
    }
    paragraphs_.Reindex(at.paragraph);

    // Only the final break can be left over: it is never deleted.
    const int deleted = count - remaining;
    if (caret_ >= start + deleted) {
        caret_ -= deleted;
    } else if (caret_ > start) {
        caret_ = start;
    }
    caret_ = std::min(caret_, GetElementCount() - 1);
}

void EditDocument::DeleteSelection() {
    if (selLength_ == 0 || GetElementCount() <= 1) {
        return;
    }
    UpdateScope update(*this);
    const int last = GetElementCount() - 1;
    const int start = std::clamp(GetSelStart(), 0, last);
    const int end = std::clamp(GetSelEnd(), 0, last);
    DeleteRange(start, end - start + 1);
    caret_ = start;
}

void EditDocument::DeleteBack() {
    UpdateScope update(*this);
    if (selLength_ != 0) {
        DeleteSelection();
    } else if (caret_ > 0) {
        DeleteRange(caret_ - 1, 1);
    }
    SetSelLength(0);
}

void EditDocument::DeleteForward() {
    UpdateScope update(*this);
    if (selLength_ != 0) {
        DeleteSelection();
    } else if (caret_ + 1 < GetElementCount()) {
        DeleteRange(caret_, 1);
    }
    SetSelLength(0);
}

void EditDocument::Clear() {
    UpdateScope update(*this);
    SetSelLength(0);
    DeleteRange(0, GetElementCount() - 1);
    caret_ = 0;
}

void EditDocument::SplitParagraph() {
    UpdateScope update(*this);
    const TPargraphList::Location at = CaretLocation();
    TParagraphData& before = paragraphs_.Insert(at.paragraph);
    TParagraphData& after = ParagraphAt(at.paragraph + 1);
    before.Alignment = after.Alignment;
    after.MoveLeadingTo(at.local, before);
    // The old break may now stand alone: it takes the size of a fresh one.
    TAbstractEditElement& oldBreak = *after.GetElement(after.Count() - 1);
    const TAbstractEditElement& freshBreak = *before.GetElement(before.Count() - 1);
    oldBreak.Height = freshBreak.Height;
    oldBreak.Descent = freshBreak.Descent;
    before.MarkDirty();
    after.MarkDirty();
    paragraphs_.Reindex(at.paragraph);
    ++caret_;
}

ParagraphAlignment EditDocument::GetAlignment() const {
    return ParagraphAt(CaretLocation().paragraph).Alignment;
}

void EditDocument::SetAlignment(ParagraphAlignment alignment) {
    UpdateScope update(*this);
    int first = CaretLocation().paragraph;
    int last = first;
    if (selLength_ != 0) {
        const int low = std::min(caret_, caret_ + selLength_);
        const int high = std::max(caret_, caret_ + selLength_);
        first = paragraphs_.Find(low)->paragraph;
        last = paragraphs_.Find(high - 1)->paragraph;
    }
    for (int i = first; i <= last; ++i) {
        ParagraphAt(i).SetAlignment(alignment);
    }
    selectionChangePending_ = true;
}

void EditDocument::MoveCaret(bool extend, int target) {
    const int anchor = caret_ + selLength_;
    SetSelLength(0);
    SetCaretPos(target);
    if (extend) {
        SetSelLength(anchor - caret_);
    }
}

void EditDocument::MoveLeft(bool extend) {
    MoveCaret(extend, caret_ - 1);
}
void EditDocument::MoveRight(bool extend) {
    MoveCaret(extend, caret_ + 1);
}
void EditDocument::MoveUp(bool extend) {
    MoveCaret(extend, VerticalTarget(false, 0));
}
void EditDocument::MoveDown(bool extend) {
    MoveCaret(extend, VerticalTarget(true, 0));
}
void EditDocument::MovePageUp(bool extend) {
    MoveCaret(extend, VerticalTarget(false, ClientHeight()));
}
void EditDocument::MovePageDown(bool extend) {
    MoveCaret(extend, VerticalTarget(true, ClientHeight()));
}
void EditDocument::MoveLineStart(bool extend) {
    MoveCaret(extend, HitTestAt(-1, GetElementRect(caret_).Top));
}
void EditDocument::MoveLineEnd(bool extend) {
    MoveCaret(extend, LineEndTarget());
}
void EditDocument::MoveTextStart(bool extend) {
    MoveCaret(extend, 0);
}
void EditDocument::MoveTextEnd(bool extend) {
    MoveCaret(extend, GetElementCount() - 1);
}

int EditDocument::VerticalTarget(bool down, std::int32_t distance) const {
    const EditRect caret = GetElementRect(caret_);
    std::int64_t y = 0;
    if (down) {
        const TParagraphData& last = ParagraphAt(paragraphs_.Count() - 1);
        if (caret.Bottom >= last.Top + last.Height) {
            return caret_;
        }
        y = std::int64_t{caret.Bottom} + distance;
    } else {
        if (caret.Top <= 0) {
            return caret_;
        }
        y = std::int64_t{caret.Top} - 1 - distance;
    }
    // One pixel right of the caret's edge: the element under the caret on the other line, not
    // the one that ends where the caret stands. Past the end of a shorter line the caret stops
    // before that line's last element instead of going on to the next line.
    const LineHit hit = HitLine(std::int64_t{caret.Left} + 1, y);
    return std::min(hit.pastLineEnd ? hit.index - 1 : hit.index, GetElementCount() - 1);
}

int EditDocument::LineEndTarget() const {
    // Before the line's last element: the break on a paragraph's last line, the trailing word
    // separator on a wrapped one; on the document's last line before the final break.
    const int after =
        HitLine(std::numeric_limits<std::int32_t>::max(), GetElementRect(caret_).Top).index;
    return after > 0 ? after - 1 : after;
}

int EditDocument::HitTest(std::int32_t x, std::int32_t y) const {
    return HitTestAt(x, y);
}

int EditDocument::HitTestAt(std::int64_t x, std::int64_t y) const {
    return std::min(HitLine(x, y).index, GetElementCount() - 1);
}

EditDocument::LineHit EditDocument::HitLine(std::int64_t x, std::int64_t y) const {
    // The paragraph: the first that reaches below y, else the last.
    int paragraphIndex = paragraphs_.Count() - 1;
    if (y < 0) {
        paragraphIndex = 0;
    } else {
        for (int i = 0; i < paragraphs_.Count(); ++i) {
            const TParagraphData& candidate = ParagraphAt(i);
            if (std::int64_t{candidate.Top} + candidate.Height > y) {
                paragraphIndex = i;
                break;
            }
        }
    }
    const TParagraphData& paragraph = ParagraphAt(paragraphIndex);
    const auto elements = paragraph.Elements();

    // The line: of the first element reaching below y, or of the first or last element when y
    // lies above or below the paragraph.
    const TAbstractEditElement* lineElement = elements.back().get();
    if (y < paragraph.Top) {
        lineElement = elements.front().get();
    } else if (y < std::int64_t{paragraph.Top} + paragraph.Height) {
        for (const auto& element : elements) {
            if (std::int64_t{paragraph.Top} + element->LineBottom > y) {
                lineElement = element.get();
                break;
            }
        }
    }

    // The element: the first of the line whose right edge is at or right of x; past the line's
    // end the element after it.
    LineHit hit{paragraph.FirstIndex, false};
    for (std::size_t local = 0; local < elements.size(); ++local) {
        const TAbstractEditElement& element = *elements[local];
        if (element.LineTop != lineElement->LineTop ||
            element.LineBottom != lineElement->LineBottom) {
            continue;
        }
        const std::int64_t right = std::int64_t{element.X} + element.Width;
        hit.pastLineEnd = right < x;
        hit.index = paragraph.FirstIndex + static_cast<int>(local) + (hit.pastLineEnd ? 1 : 0);
        if (!hit.pastLineEnd) {
            break;
        }
    }
    return hit;
}

EditRect EditDocument::GetElementRect(int index) const {
    const auto location = paragraphs_.Find(index);
    if (!location) {
        return {};
    }
    const TParagraphData& paragraph = ParagraphAt(location->paragraph);
    const TAbstractEditElement& element = *paragraph.GetElement(location->local);
    return {element.X, paragraph.Top + element.LineTop, element.X + element.Width,
            paragraph.Top + element.LineBottom};
}

void EditDocument::RecalcExtent() {
    std::int32_t y = 0;
    std::int32_t widest = 0;
    for (int i = 0; i < paragraphs_.Count(); ++i) {
        TParagraphData& paragraph = ParagraphAt(i);
        paragraph.Top = y;
        paragraph.FullLayout();
        widest = std::max(widest, paragraph.Width);
        y += paragraph.Height;
    }
    paragraphs_.Reindex();
    // Lines may have moved anywhere: the whole view is painted again.
    InvalidateAll();
    SetExtent(widest, y);
}

void EditDocument::SetExtent(std::int32_t width, std::int32_t height) {
    extentWidth_ = width;
    extentHeight_ = height;
    ExtentChanged(width, height);
}

void EditDocument::ElementChanged(TAbstractEditElement& element) {
    UpdateScope update(*this);
    element.Paragraph->MarkDirty();
}

void EditDocument::Paint(QPainter& canvas, const EditRect& clip) const {
    for (int i = 0; i < paragraphs_.Count(); ++i) {
        const TParagraphData& paragraph = ParagraphAt(i);
        if (paragraph.Top >= clip.Bottom) {
            break;
        }
        if (paragraph.GetRect().Meets(clip)) {
            paragraph.Paint(canvas, clip);
        }
    }
}

void EditDocument::PaintTo(QPainter& canvas, const EditRect& rect, double scale,
                           const std::optional<EditRect>& visible) const {
    for (int i = 0; i < paragraphs_.Count(); ++i) {
        const TParagraphData& paragraph = ParagraphAt(i);
        for (const auto& element : paragraph.Elements()) {
            const std::int32_t x = element->X + rect.Left;
            const std::int32_t y = paragraph.Top + element->Y + rect.Top;
            // A glyph may reach a little beyond its box (italics, accents), never by a height.
            const std::int32_t reach = element->Height;
            if (visible && !visible->Meets({x - reach, y - reach, x + element->Width + reach,
                                            y + element->Height + reach})) {
                continue;
            }
            element->Paint(canvas, x, false, y, scale);
        }
    }
}

}  // namespace zt
