#include "labels/labelPrinter.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>

namespace zt {
namespace {

// A job on a Qt printer: a print system that refuses the job after the last page says so
// only through the printer's state.
class TPrinterJob final : public TLabelPageSink {
  public:
    explicit TPrinterJob(QPrinter& printer) : printer_(printer), pages_(printer) {}

    QPainter* Begin() override { return pages_.Begin(); }
    bool NewPage() override { return pages_.NewPage(); }
    bool Finish() override {
        return pages_.Finish() && printer_.printerState() != QPrinter::Error &&
               printer_.printerState() != QPrinter::Aborted;
    }
    QSize PageSize() const override { return pages_.PageSize(); }
    double DotsPerInch() const override { return pages_.DotsPerInch(); }
    TPrintCopies Copies() const override { return CopiesToPrint(printer_); }
    TPrintPageRange Range() const override { return PageRangeToPrint(printer_); }

  private:
    QPrinter& printer_;
    TPagedDeviceSink pages_;
};

QString DefaultPdfFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(QStringLiteral("labels.pdf"));
}

// The dialog of a print system also offers a list of pages ("1-3, 5"), which it hands to the
// program and to the print system both: the print system would then pick again among the
// pages the program already picked. The range from one page to another covers what a user
// reprints.
void HideListOfPages(QPrintDialog& dialog) {
    for (const QString& name :
         {QStringLiteral("pagesRadioButton"), QStringLiteral("pagesLineEdit")}) {
        if (auto* widget = dialog.findChild<QWidget*>(name)) {
            widget->hide();
        }
    }
}

}  // namespace

TQtLabelPrinter::TQtLabelPrinter() : printer_(QPrinter::HighResolution) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(DefaultPdfFile());
    }
}

TPrinterMetrics TQtLabelPrinter::Measure() const {
    return MeasurePrinter(printer_);
}

bool TQtLabelPrinter::RunPrintDialog(QWidget* parent) {
    // A range names pages of one job: the printer serves every matrix of the run, so each
    // dialog starts from every page.
    printer_.setPrintRange(QPrinter::AllPages);
    printer_.setPageRanges({});
    QPrintDialog dialog(&printer_, parent);
    // The dialog chooses where, which pages and how many copies. Its range from one page to
    // another reaches the printer only when the program prints ranges itself; otherwise Qt
    // hands it to the print system alone, and a PDF file gets every page.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    HideListOfPages(dialog);
    return dialog.exec() == QDialog::Accepted;
}

bool TQtLabelPrinter::RunSetupDialog(QWidget* parent) {
    QPageSetupDialog dialog(&printer_, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<TLabelPageSink> TQtLabelPrinter::OpenJob() {
    return std::make_unique<TPrinterJob>(printer_);
}

TLabelPrinter& TProgramLabelPrinter::Get() {
    if (!printer_) {
        printer_ = std::make_unique<TQtLabelPrinter>();
    }
    return *printer_;
}

TPrintCopies CopiesToPrint(bool printerMakesCopies, int copyCount, bool collate,
                           QPrinter::PageOrder order) {
    // The page order is never passed on to a print system: the pages go to it in that order.
    return {printerMakesCopies ? 1 : std::max(1, copyCount), collate,
            order == QPrinter::LastPageFirst};
}

TPrintCopies CopiesToPrint(const QPrinter& printer) {
    return CopiesToPrint(printer.supportsMultipleCopies(), printer.copyCount(),
                         printer.collateCopies(), printer.pageOrder());
}

TPrintPageRange PageRangeToPrint(const QPrinter& printer) {
    // The dialog offers no selection and no current page: anything but a range is every page.
    if (printer.printRange() != QPrinter::PageRange) {
        return {};
    }
    return {printer.fromPage(), printer.toPage()};
}

TPrinterMetrics MeasurePrinter(const QPrinter& printer) {
    const int dpi = printer.resolution();
    const QRect printable = printer.pageLayout().paintRectPixels(dpi);
    return {dpi, printable.left(), printable.top(), printable.width(), printable.height()};
}

}  // namespace zt
