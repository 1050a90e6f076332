#include "paragraphLayout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "editElements.h"

namespace zt {
namespace {

using Elements = std::span<const std::unique_ptr<TAbstractEditElement>>;

bool IsBreakOpportunity(const TAbstractEditElement& element) {
    return element.Kind == EditElementKind::BreakOpportunity;
}

// The end (exclusive) of the line that starts at first. A line ends after its last break
// opportunity when an element would pass the wrap width, or just before that element when the
// line has no break opportunity; it always takes at least one element.
std::size_t FindLineEnd(Elements elements, std::size_t first, std::int32_t wrapWidth) {
    std::int64_t x = 0;
    std::size_t afterLastOpportunity = 0;  // 0: none on this line yet
    for (std::size_t i = first; i < elements.size(); ++i) {
        const TAbstractEditElement& element = *elements[i];
        if (IsBreakOpportunity(element)) {
            afterLastOpportunity = i + 1;
        } else if (i > first && x + element.Width > wrapWidth) {
            return afterLastOpportunity != 0 ? afterLastOpportunity : i;
        }
        x += element.Width;
    }
    return elements.size();
}

struct LineMetrics {
    std::int32_t height = 0;
    std::int32_t descent = 0;
    std::size_t wordsEnd = 0;       // after the line's last element that is not a break opportunity
    std::int64_t usedWidth = 0;     // up to wordsEnd
    std::int64_t contentWidth = 0;  // of the words alone, up to wordsEnd
    int spaceCount = 0;             // break opportunities before wordsEnd
};

LineMetrics MeasureLine(Elements elements, std::size_t first, std::size_t end) {
    LineMetrics line;
    line.wordsEnd = first;
    for (std::size_t i = first; i < end; ++i) {
        const TAbstractEditElement& element = *elements[i];
        line.height = std::max(line.height, element.Height);
        line.descent = std::max(line.descent, element.Descent);
        if (!IsBreakOpportunity(element)) {
            line.wordsEnd = i + 1;
        }
    }
    for (std::size_t i = first; i < line.wordsEnd; ++i) {
        const TAbstractEditElement& element = *elements[i];
        line.usedWidth += element.Width;
        if (IsBreakOpportunity(element)) {
            ++line.spaceCount;
        } else {
            line.contentWidth += element.Width;
        }
    }
    return line;
}

// Where the line's first element starts, and how wide a justified word gap is (negative: the
// gaps keep their own widths).
struct LineSpacing {
    double offset = 0;
    double gapWidth = -1;
};

LineSpacing SpaceLine(const LineMetrics& line, ParagraphAlignment alignment, std::int32_t wrapWidth,
                      bool lastLine) {
    const std::int64_t free = wrapWidth - line.usedWidth;
    LineSpacing spacing;
    switch (alignment) {
        case ParagraphAlignment::Left:
            break;
        case ParagraphAlignment::Right:
            spacing.offset = static_cast<double>(std::max<std::int64_t>(free, 0));
            break;
        case ParagraphAlignment::Centre:
            spacing.offset = static_cast<double>(std::max<std::int64_t>(free, 0) / 2);
            break;
        case ParagraphAlignment::Justify: {
            // The last line keeps its natural width; its gaps are only evened out.
            const std::int64_t used = free > 0 && !lastLine ? wrapWidth : line.usedWidth;
            spacing.gapWidth = line.spaceCount > 0
                                   ? static_cast<double>(used - line.contentWidth) / line.spaceCount
                                   : 0.0;
            break;
        }
    }
    return spacing;
}

// Rounds to the nearest integer, halves to the even neighbour (the default rounding mode).
std::int32_t RoundHalfEven(double value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// Places the line's elements; returns whether any of them is to be painted again.
bool PlaceLine(Elements elements, std::size_t first, std::size_t end, const LineMetrics& line,
               const LineSpacing& spacing, std::int32_t lineTop) {
    const std::int32_t lineBottom = lineTop + line.height;
    const std::int32_t baseline = lineBottom - line.descent;
    bool needsRepaint = false;
    double x = spacing.offset;
    for (std::size_t i = first; i < end; ++i) {
        TAbstractEditElement& element = *elements[i];
        const std::int32_t left = RoundHalfEven(x);
        const std::int32_t top = baseline + element.Descent - element.Height;
        const bool moved = element.LineTop != lineTop || element.LineBottom != lineBottom ||
                           element.X != left || element.Y != top;
        element.LineTop = lineTop;
        element.LineBottom = lineBottom;
        element.X = left;
        element.Y = top;
        element.NeedsRepaint = element.NeedsRepaint || element.NeedsMeasure || moved;
        element.NeedsMeasure = false;
        needsRepaint = needsRepaint || element.NeedsRepaint;
        const bool stretched =
            spacing.gapWidth >= 0 && IsBreakOpportunity(element) && i < line.wordsEnd;
        x += stretched ? spacing.gapWidth : element.Width;
    }
    return needsRepaint;
}

}  // namespace

ParagraphLayoutResult LayoutParagraph(Elements elements, ParagraphAlignment alignment,
                                      std::int32_t wrapWidth) {
    ParagraphLayoutResult result;
    if (elements.size() > 1) {
        TAbstractEditElement& paragraphBreak = *elements.back();
        const TAbstractEditElement& last = *elements[elements.size() - 2];
        paragraphBreak.Height = last.Height;
        paragraphBreak.Descent = last.Descent;
    }
    std::int32_t lineTop = 0;
    for (std::size_t first = 0; first < elements.size();) {
        const std::size_t end = FindLineEnd(elements, first, wrapWidth);
        const LineMetrics line = MeasureLine(elements, first, end);
        const LineSpacing spacing = SpaceLine(line, alignment, wrapWidth, end == elements.size());
        if (PlaceLine(elements, first, end, line, spacing, lineTop)) {
            result.NeedsRepaint = true;
        }
        const TAbstractEditElement& lineLast = *elements[end - 1];
        result.Width = std::max(result.Width, lineLast.X + lineLast.Width);
        lineTop += line.height;
        first = end;
    }
    result.Height = lineTop;
    return result;
}

}  // namespace zt
