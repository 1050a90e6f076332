#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace zt {

class TKeyMatrixData;

// The printer as the label pages see it, in printer pixels: its resolution (used on both
// axes), the offset of its printable area from the paper's edge and the printable area.
struct TPrinterMetrics {
    int Dpi = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    int PrintWidth = 0;
    int PrintHeight = 0;

    // The area labels are laid out on, in centimetres. Labels are drawn shifted by the
    // offsets, so the area is the printable area less one offset on each axis.
    double AreaWidth() const;
    double AreaHeight() const;
    // A resolution and an area above zero: only then can a label be placed.
    bool HasPrintableArea() const;
};

// One label placed on a page, in centimetres from the page's origin.
struct TPrintLabelItem {
    std::string Label;  // the key-label string
    double X = 0;
    double Y = 0;
    double W = 0;
    double H = 0;
    // A merged key's label spans a further column or row of cells: where that column's (or
    // row's) labels start. Closing the gaps between the lines closes the gap inside it too.
    std::optional<double> SpannedX;
    std::optional<double> SpannedY;
    // The size of a one-cell label of the matrix.
    double CellW = 0;
    double CellH = 0;

    friend bool operator==(const TPrintLabelItem&, const TPrintLabelItem&) = default;
};

// The labels of one page, in the order they are drawn.
class TPrintPage {
  public:
    // One item per key that has a label of its own and is used, in list order, at the key's
    // label geometry (a merged key's label starts at its cell nearest the top left and spans
    // its cells).
    void Build(const TKeyMatrixData& matrix);

    std::size_t Count() const { return Items.size(); }
    const TPrintLabelItem& GetItem(std::size_t index) const { return Items[index]; }

    std::vector<TPrintLabelItem> Items;
};

// Closes the gaps between the label columns and rows of a page while its first column and row
// stay where they are: neighbouring lines come edge to edge, lines further apart (a column
// without labels between them) keep the rest of their distance, and a merged label shrinks
// by the gaps between the cells it spans. A page whose labels all share one column or one row
// is left as it is.
void CompactPage(TPrintPage& page);

enum class TPageLayoutResult {
    Done,
    NoLabels,         // no key is used: nothing to print
    NoPrintableArea,  // the printer's resolution or area is zero or less
    TooManyPages,  // the area is so small that the labels would need kMaxLabelPages pages or more
};

// A print job of labels never runs to more pages than this: only an area far smaller than
// a label could need them.
inline constexpr std::size_t kMaxLabelPages = 1000;

// The pages of one print job, in the order they are printed.
class TPrintPageList {
  public:
    // Lays the labels of the matrix out on pages of the printer's area: a matrix of protected
    // keys keeps the labels at their places on the keyboard and cuts that sheet into tiles of
    // the area, a label crossing a tile's edge printed in part on each tile; any other matrix
    // has its labels packed edge to edge, what does not fit a page moving whole to further
    // pages (each keeping the labels' slots across the axis it was split along), and a label
    // larger than the area once packed alone on a page of its own (the page's edge cuts it).
    // No page is empty. Anything but Done leaves the list empty.
    TPageLayoutResult Build(const TKeyMatrixData& matrix, const TPrinterMetrics& metrics);

    std::size_t Count() const { return Pages.size(); }
    const TPrintPage& GetItem(std::size_t index) const { return Pages[index]; }

    std::vector<TPrintPage> Pages;
};

}  // namespace zt
