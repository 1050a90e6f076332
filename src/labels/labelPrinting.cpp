/*
 * Drives label printing from a key matrix to a page sink. PrintKeyLabels measures the printer and
 * lays out the pages. PrintLaidOutPages opens a job and checks its range, and PrintPages draws the
 * sheets in the order PrintedPageOrder gives. Layout and job failures are reported as messages
 * through UiServices.
 */
#include "labels/labelPrinting.h"

#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "labels/labelPageSink.h"
#include "labels/labelPrintTexts.h"
#include "labels/labelPrinter.h"

namespace zt {

bool PrintPages(const TPrintPageList& pages, const TPrinterMetrics& metrics,
                const TLabelPageStyle& style, TLabelPageSink& sink, TLabelRenderer& renderer) {
    const std::vector<std::size_t> sheets =
        PrintedPageOrder(pages.Count(), sink.Range(), sink.Copies());
    // Having nothing to print is not a failure, and Begin is never called, so no output is opened.
    if (sheets.empty()) {
        return true;
    }
    QPainter* painter = sink.Begin();
    if (painter == nullptr) {
        return false;
    }
    const QSize size = sink.PageSize();
    // Zoom 1 together with the sink's own resolution draws the labels at true size.
    const TLabelPageGeometry geometry(metrics, sink.DotsPerInch(), 1.0, renderer.DotsPerInch());
    bool printed = true;
    for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
        // A new sheet is started only between pages, so no blank sheet is left at the end. A
        // refused sheet stops the loop, but Finish still runs to close the output.
        if (sheet > 0 && !sink.NewPage()) {
            printed = false;
            break;
        }
        DrawPage(*painter, size.width(), size.height(), pages.GetItem(sheets[sheet]), geometry,
                 style, renderer);
    }
    // Finish is evaluated first, so the output is always closed, even after a sheet was refused.
    return sink.Finish() && printed;
}

namespace {

void ShowNoPage(UiServices& ui) {
    ui.ShowMessage(SharedText(Shared::WarningTitle),
                   LabelPrintTextOf(LabelPrintText::NoPage).toStdString(), MessageIcon::Error,
                   MessageButtons::Ok);
}

}  // namespace

void ShowLayoutFailure(TPageLayoutResult result, UiServices& ui) {
    switch (result) {
        case TPageLayoutResult::Done:
            return;
        case TPageLayoutResult::NoLabels:
            ShowNoPage(ui);
            return;
        case TPageLayoutResult::NoPrintableArea:
        // Both results are shown with the same message about the printable area.
        case TPageLayoutResult::TooManyPages:
            ui.ShowMessage(SharedText(Shared::ErrorTitle),
                           LabelPrintTextOf(LabelPrintText::AreaTooSmall).toStdString(),
                           MessageIcon::Error, MessageButtons::Ok);
            return;
    }
}

bool PrintKeyLabels(const TKeyMatrixData& matrix, TLabelPrinter& printer, UiServices& ui,
                    TLabelRenderer& renderer) {
    const TPrinterMetrics metrics = printer.Measure();
    TPrintPageList pages;
    const TPageLayoutResult layout = pages.Build(matrix, metrics);
    if (layout != TPageLayoutResult::Done) {
        ShowLayoutFailure(layout, ui);
        return false;
    }
    return PrintLaidOutPages(pages, metrics, LabelPageStyleOf(matrix), printer, ui, renderer);
}

bool PrintLaidOutPages(const TPrintPageList& pages, const TPrinterMetrics& metrics,
                       const TLabelPageStyle& style, TLabelPrinter& printer, UiServices& ui,
                       TLabelRenderer& renderer) {
    const std::unique_ptr<TLabelPageSink> job = printer.OpenJob();
    // Empty default copies are passed here only to ask whether the range names any page. A list
    // with no pages skips this check, and PrintPages then prints nothing and reports success.
    if (pages.Count() > 0 && PrintedPageOrder(pages.Count(), job->Range(), {}).empty()) {
        // The dialog's range lies beyond the job's last page: nothing is printed, and no file
        // is written over.
        ShowNoPage(ui);
        return false;
    }
    if (!PrintPages(pages, metrics, style, *job, renderer)) {
        ui.ShowMessage(SharedText(Shared::ErrorTitle),
                       LabelPrintTextOf(LabelPrintText::PrintFailed).toStdString(),
                       MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace zt
