#include "labels/LabelsPrinter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "labels/labelGeometry.h"
#include "model/dataKeyMatrix.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

constexpr double kCentimetresPerInch = 2.54;

// Label geometry is made by the key-matrix view and lies within a metre of the matrix's
// corner; a value that is no number or lies over a kilometre away (which would make the order of
// the columns or the sums of the layout meaningless) counts as zero.
double Sane(double value) {
    constexpr double kFarthest = 1e5;
    return std::isfinite(value) && std::fabs(value) <= kFarthest ? value : 0.0;
}

double SaneSize(double value) {
    return std::max(0.0, Sane(value));
}

// Which axis a step of the layout works on.
struct Axis {
    double TPrintLabelItem::*start;
    double TPrintLabelItem::*size;
    double TPrintLabelItem::*cellSize;
    std::optional<double> TPrintLabelItem::*spanned;
};
constexpr Axis kAcross{&TPrintLabelItem::X, &TPrintLabelItem::W, &TPrintLabelItem::CellW,
                       &TPrintLabelItem::SpannedX};
constexpr Axis kDown{&TPrintLabelItem::Y, &TPrintLabelItem::H, &TPrintLabelItem::CellH,
                     &TPrintLabelItem::SpannedY};

std::vector<double> Sorted(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Where the labels' lines start: each label's own line and the further line a merged label
// covers, each value once.
std::vector<double> LineStarts(const TPrintPage& page, const Axis& axis) {
    std::vector<double> starts;
    for (const TPrintLabelItem& item : page.Items) {
        starts.push_back(item.*axis.start);
        if (item.*axis.spanned) {
            starts.push_back(*(item.*axis.spanned));
        }
    }
    return Sorted(std::move(starts));
}

std::size_t DistinctStartCount(const TPrintPage& page, const Axis& axis) {
    std::vector<double> starts;
    for (const TPrintLabelItem& item : page.Items) {
        starts.push_back(item.*axis.start);
    }
    return Sorted(std::move(starts)).size();
}

// The gap between neighbouring lines: the shortest step from one line's start to the next
// less the size of a one-cell label. Lines further apart (a column without labels between
// them) keep the rest of their distance; a page whose lines already stand edge to edge has no
// gap.
double GapBetweenLines(const TPrintPage& page, const Axis& axis,
                       const std::vector<double>& starts) {
    double step = starts[1] - starts[0];
    for (std::size_t index = 2; index < starts.size(); ++index) {
        step = std::min(step, starts[index] - starts[index - 1]);
    }
    double cell = 0;
    for (const TPrintLabelItem& item : page.Items) {
        cell = std::max(cell, item.*axis.cellSize);
    }
    return step - cell;
}

// Moves every line back by the gap times the number of lines before it; a merged label loses
// the gap inside it. Labels never grow, so a label of the first line fits where it did.
void CloseGaps(TPrintPage& page, const Axis& axis, const std::vector<double>& starts, double gap) {
    const auto rank = [&starts](double value) {
        return static_cast<double>(std::lower_bound(starts.begin(), starts.end(), value) -
                                   starts.begin());
    };
    for (TPrintLabelItem& item : page.Items) {
        const double start = item.*axis.start;
        item.*axis.start = start - rank(start) * gap;
        if (std::optional<double>& spanned = item.*axis.spanned) {
            if (gap > 0) {
                const double inside = rank(*spanned) - rank(start);
                item.*axis.size = std::max(0.0, item.*axis.size - inside * gap);
            }
            *spanned -= rank(*spanned) * gap;
        }
    }
}

void ShiftBack(TPrintLabelItem& item, const Axis& axis, double distance) {
    item.*axis.start -= distance;
    if (std::optional<double>& spanned = item.*axis.spanned) {
        *spanned -= distance;
    }
}

// Moves the page so that its smallest start on the axis becomes zero.
void MoveToOrigin(TPrintPage& page, const Axis& axis) {
    if (page.Items.empty()) {
        return;
    }
    double smallest = page.Items.front().*axis.start;
    for (const TPrintLabelItem& item : page.Items) {
        smallest = std::min(smallest, item.*axis.start);
    }
    for (TPrintLabelItem& item : page.Items) {
        ShiftBack(item, axis, smallest);
    }
}

// The first page starts at its first label, on both axes, and stands compacted.
void StartAtFirstLabel(TPrintPage& page) {
    MoveToOrigin(page, kAcross);
    MoveToOrigin(page, kDown);
    CompactPage(page);
}

// A further page moves back on the axis it was split along only: across it the labels keep
// the slots they had, so a label whose neighbours stayed behind is printed in its own row (or
// column), not in the first.
void StartAtFirstLine(TPrintPage& page, const Axis& axis) {
    MoveToOrigin(page, axis);
    CompactPage(page);
}

// Moves the items for which take holds to a new page, scanning from the last item to the
// first; the new page receives them in that order.
TPrintPage TakeItems(TPrintPage& page, const std::function<bool(const TPrintLabelItem&)>& take) {
    TPrintPage taken;
    std::vector<TPrintLabelItem> kept;
    kept.reserve(page.Items.size());
    for (auto index = page.Items.size(); index-- > 0;) {
        if (take(page.Items[index])) {
            taken.Items.push_back(std::move(page.Items[index]));
        } else {
            kept.push_back(std::move(page.Items[index]));
        }
    }
    std::reverse(kept.begin(), kept.end());
    page.Items = std::move(kept);
    return taken;
}

bool Overflows(const TPrintLabelItem& item, const Axis& axis, double area) {
    return item.*axis.start + item.*axis.size > area;
}

// The packed layout moves what does not fit across to further pages, each beginning with the
// first column that did not fit.
void SplitColumns(std::vector<TPrintPage>& pages, std::size_t index, double areaWidth) {
    for (;;) {
        TPrintPage moved = TakeItems(pages[index], [areaWidth](const TPrintLabelItem& item) {
            return Overflows(item, kAcross, areaWidth);
        });
        if (moved.Items.empty()) {
            return;
        }
        StartAtFirstLine(moved, kAcross);
        pages.push_back(std::move(moved));
        index = pages.size() - 1;
    }
}

// ... and what does not fit downwards to further pages, each beginning with the first row
// that did not fit; every page is split across before the pages below it.
void SplitRows(std::vector<TPrintPage>& pages, std::size_t index, double areaWidth,
               double areaHeight) {
    for (;;) {
        TPrintPage moved = TakeItems(pages[index], [areaHeight](const TPrintLabelItem& item) {
            return Overflows(item, kDown, areaHeight);
        });
        std::optional<std::size_t> below;
        if (!moved.Items.empty()) {
            pages.push_back(std::move(moved));
            below = pages.size() - 1;
        }
        SplitColumns(pages, index, areaWidth);
        if (!below) {
            return;
        }
        StartAtFirstLine(pages[*below], kDown);
        index = *below;
    }
}

bool FitsEmptyPage(const TPrintLabelItem& item, double areaWidth, double areaHeight) {
    return item.W <= areaWidth && item.H <= areaHeight;
}

void LayOutPacked(TPrintPage first, double areaWidth, double areaHeight,
                  std::vector<TPrintPage>& pages) {
    // The first page starts at its first label, so that labels far from the matrix's corner
    // never leave it empty.
    StartAtFirstLabel(first);
    // A label that no page can hold would move on from page to page without end: it gets a
    // page of its own after the others. It is judged packed, as it is printed: packing shrinks
    // a merged label by the gaps between its cells, and labels never grow after that.
    TPrintPage oversized = TakeItems(first, [=](const TPrintLabelItem& item) {
        return !FitsEmptyPage(item, areaWidth, areaHeight);
    });
    std::reverse(oversized.Items.begin(), oversized.Items.end());
    if (!first.Items.empty()) {
        pages.push_back(std::move(first));
        SplitRows(pages, 0, areaWidth, areaHeight);
        // A page whose labels all went on across or down holds none.
        std::erase_if(pages, [](const TPrintPage& page) { return page.Items.empty(); });
    }
    for (TPrintLabelItem& item : oversized.Items) {
        ShiftBack(item, kAcross, item.X);
        ShiftBack(item, kDown, item.Y);
        pages.push_back(TPrintPage{{std::move(item)}});
    }
}

// The tiled layout cuts the true-size sheet into bands of the area: what lies in a band stays
// on the band's page, measured from the band's start; what reaches beyond goes on to the next
// band's page, a label crossing the edge as a copy that the next band shows in part.
bool TileBands(std::vector<TPrintPage>& pages, std::size_t index, const Axis& axis, double area,
               const std::function<bool(std::size_t)>& eachBand) {
    double bandStart = 0;
    for (;;) {
        TPrintPage next;
        std::vector<TPrintLabelItem>& items = pages[index].Items;
        std::vector<TPrintLabelItem> kept;
        for (auto position = items.size(); position-- > 0;) {
            TPrintLabelItem& item = items[position];
            const double start = item.*axis.start;
            if (start + item.*axis.size <= bandStart + area) {
                ShiftBack(item, axis, bandStart);
                kept.push_back(std::move(item));
            } else if (start < bandStart + area) {
                next.Items.push_back(item);
                ShiftBack(item, axis, bandStart);
                kept.push_back(std::move(item));
            } else {
                next.Items.push_back(std::move(item));
            }
        }
        std::reverse(kept.begin(), kept.end());
        items = std::move(kept);
        std::optional<std::size_t> following;
        if (!next.Items.empty()) {
            if (pages.size() >= kMaxLabelPages) {
                return false;
            }
            pages.push_back(std::move(next));
            following = pages.size() - 1;
        }
        if (!eachBand(index)) {
            return false;
        }
        if (!following) {
            return true;
        }
        index = *following;
        bandStart += area;
    }
}

bool LayOutTiled(TPrintPage first, double areaWidth, double areaHeight,
                 std::vector<TPrintPage>& pages) {
    pages.push_back(std::move(first));
    const auto noFurtherSplit = [](std::size_t) { return true; };
    const bool done = TileBands(pages, 0, kDown, areaHeight, [&](std::size_t band) {
        return TileBands(pages, band, kAcross, areaWidth, noFurtherSplit);
    });
    // A band or a tile that labels only passed through holds none.
    std::erase_if(pages, [](const TPrintPage& page) { return page.Items.empty(); });
    return done;
}

// A key of the further column (or row) that a merged key covers in that direction: the cell
// beside it, else the cell diagonal to it; none for a step of zero.
const TContainerAbstractKey* FurtherCell(const TKeyMatrixData& matrix,
                                         const TContainerAbstractKey& key, TCellOffset step) {
    if (step.dx == 0 && step.dy == 0) {
        return nullptr;
    }
    const TCellOffset direction = ShapeDirection(key.Shape);
    if (const TContainerAbstractKey* cell = matrix.KeyAt(key.Col + step.dx, key.Row + step.dy)) {
        return cell;
    }
    return matrix.KeyAt(key.Col + direction.dx, key.Row + direction.dy);
}

}  // namespace

double TPrinterMetrics::AreaWidth() const {
    return static_cast<double>(PrintWidth) / Dpi * kCentimetresPerInch -
           static_cast<double>(OffsetX) / Dpi * kCentimetresPerInch;
}

double TPrinterMetrics::AreaHeight() const {
    return static_cast<double>(PrintHeight) / Dpi * kCentimetresPerInch -
           static_cast<double>(OffsetY) / Dpi * kCentimetresPerInch;
}

bool TPrinterMetrics::HasPrintableArea() const {
    return Dpi > 0 && AreaWidth() > 0 && AreaHeight() > 0;
}

void TPrintPage::Build(const TKeyMatrixData& matrix) {
    Items.clear();
    for (const TContainerAbstractKey* key : KeysWithLabels(matrix)) {
        if (!key->Used) {
            continue;
        }
        const TLabelPlace place = LabelPlaceOf(matrix, *key);
        TPrintLabelItem item;
        item.Label = key->Label;
        item.X = Sane(place.Left);
        item.Y = Sane(place.Top);
        item.W = SaneSize(place.Width);
        item.H = SaneSize(place.Height);
        item.CellW = SaneSize(key->LabelWidth);
        item.CellH = SaneSize(key->LabelHeight);
        const TCellOffset direction = ShapeDirection(key->Shape);
        if (const TContainerAbstractKey* beside = FurtherCell(matrix, *key, {direction.dx, 0})) {
            item.SpannedX = Sane(std::max(key->LabelLeft, beside->LabelLeft));
        }
        if (const TContainerAbstractKey* below = FurtherCell(matrix, *key, {0, direction.dy})) {
            item.SpannedY = Sane(std::max(key->LabelTop, below->LabelTop));
        }
        Items.push_back(std::move(item));
    }
}

void CompactPage(TPrintPage& page) {
    if (DistinctStartCount(page, kAcross) < 2 || DistinctStartCount(page, kDown) < 2) {
        return;
    }
    const std::vector<double> columns = LineStarts(page, kAcross);
    const std::vector<double> rows = LineStarts(page, kDown);
    const double gapX = GapBetweenLines(page, kAcross, columns);
    const double gapY = GapBetweenLines(page, kDown, rows);
    CloseGaps(page, kAcross, columns, gapX);
    CloseGaps(page, kDown, rows, gapY);
}

TPageLayoutResult TPrintPageList::Build(const TKeyMatrixData& matrix,
                                        const TPrinterMetrics& metrics) {
    Pages.clear();
    if (!metrics.HasPrintableArea()) {
        return TPageLayoutResult::NoPrintableArea;
    }
    TPrintPage first;
    first.Build(matrix);
    if (first.Items.empty()) {
        return TPageLayoutResult::NoLabels;
    }
    const double areaWidth = metrics.AreaWidth();
    const double areaHeight = metrics.AreaHeight();
    if (!matrix.Protected) {
        LayOutPacked(std::move(first), areaWidth, areaHeight, Pages);
        return TPageLayoutResult::Done;
    }
    if (!LayOutTiled(std::move(first), areaWidth, areaHeight, Pages)) {
        Pages.clear();
        return TPageLayoutResult::TooManyPages;
    }
    return TPageLayoutResult::Done;
}

}  // namespace zt
