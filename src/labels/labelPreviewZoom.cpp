/*
 * Computes the print preview's zoom factor, the pixel size of the page picture and the paging
 * state. It works from the printer's metrics and the screen's resolution. The fitted zooms divide
 * the box by the true on-screen size of the printable area. PreviewPageSize applies a zoom to size
 * the picture, while PageInRange and PreviewPagingOf keep the shown page valid and decide which
 * buttons are enabled.
 */
#include "labels/labelPreviewZoom.h"

#include <algorithm>

#include "picture/geometry.h"

namespace zt {
namespace {

// The printable area in screen pixels at true size.
double TrueWidth(const TPrinterMetrics& printer, double screenDotsPerInch) {
    return static_cast<double>(printer.PrintWidth) / printer.Dpi * screenDotsPerInch;
}

double TrueHeight(const TPrinterMetrics& printer, double screenDotsPerInch) {
    return static_cast<double>(printer.PrintHeight) / printer.Dpi * screenDotsPerInch;
}

}  // namespace

double PreviewZoomOf(TPreviewZoom zoom, int boxWidth, int boxHeight, const TPrinterMetrics& printer,
                     double screenDotsPerInch) {
    switch (zoom) {
        case TPreviewZoom::Percent25:
            return 0.25;
        case TPreviewZoom::Percent50:
            return 0.5;
        case TPreviewZoom::Percent100:
            return 1.0;
        case TPreviewZoom::ByWidth:
        case TPreviewZoom::EntirePage:
            break;
    }
    const double width = TrueWidth(printer, screenDotsPerInch);
    const double height = TrueHeight(printer, screenDotsPerInch);
    // Without a resolution, or with an empty printable area, nothing can be fitted, so the preview
    // falls back to true size.
    if (printer.Dpi <= 0 || width <= 0 || height <= 0) {
        return 1.0;
    }
    const double byWidth = boxWidth / width;
    if (zoom == TPreviewZoom::ByWidth) {
        return byWidth;
    }
    // Entire page takes the smaller of the two fits. For example, a 400 by 300 box and a 200 by
    // 200 page give min(300 / 200, 400 / 200) = 1.5.
    return std::min(boxHeight / height, byWidth);
}

TPreviewSize PreviewPageSize(const TPrinterMetrics& printer, double zoom,
                             double screenDotsPerInch) {
    if (printer.Dpi <= 0) {
        return {};
    }
    return {std::max(1, RoundHalfEven(static_cast<double>(printer.PrintWidth) / printer.Dpi * zoom *
                                      screenDotsPerInch)),
            std::max(1, RoundHalfEven(static_cast<double>(printer.PrintHeight) / printer.Dpi *
                                      zoom * screenDotsPerInch))};
}

TPreviewPaging PreviewPagingOf(int page, int pageCount) {
    return {page > 0, page < pageCount - 1};
}

int PageInRange(int page, int pageCount) {
    // With no pages the upper bound is 0, so the result is page 0.
    return std::clamp(page, 0, std::max(0, pageCount - 1));
}

}  // namespace zt
