#pragma once

#include <cstdint>

#include "labels/LabelsPrinter.h"

namespace zt {

// The zooms of the print preview, in the order its list offers them.
enum class TPreviewZoom : int { Percent25, Percent50, Percent100, ByWidth, EntirePage };
inline constexpr int kPreviewZoomCount = 5;
inline constexpr TPreviewZoom kDefaultPreviewZoom = TPreviewZoom::EntirePage;

// The preview's zoom (1 is true size on a screen of that resolution): a fixed one, the page's
// width fitted to the box, or the whole page fitted into it.
double PreviewZoomOf(TPreviewZoom zoom, int boxWidth, int boxHeight, const TPrinterMetrics& printer,
                     double screenDotsPerInch);

// The size of the page's picture at a zoom, in screen pixels; never less than one pixel.
struct TPreviewSize {
    std::int32_t Width = 1;
    std::int32_t Height = 1;

    friend bool operator==(const TPreviewSize&, const TPreviewSize&) = default;
};
TPreviewSize PreviewPageSize(const TPrinterMetrics& printer, double zoom, double screenDotsPerInch);

// Which of Previous and Next can be used on that page of so many.
struct TPreviewPaging {
    bool Previous = false;
    bool Next = false;

    friend bool operator==(const TPreviewPaging&, const TPreviewPaging&) = default;
};
TPreviewPaging PreviewPagingOf(int page, int pageCount);

// The page to show once the pages were laid out again: the same one while it exists, else the
// last.
int PageInRange(int page, int pageCount);

}  // namespace zt
