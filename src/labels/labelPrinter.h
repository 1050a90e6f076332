#pragma once

#include <QPrinter>
#include <memory>

#include "labels/LabelsPrinter.h"
#include "labels/labelPageSink.h"

class QWidget;

namespace zt {

// The printer that labels go to. It keeps what the user chose (the printer or a PDF file, the
// paper, its margins, the copies) from one use to the next for the whole run; the pages
// chosen hold for one job.
class TLabelPrinter {
  public:
    virtual ~TLabelPrinter() = default;

    // The printer's metrics as it is set up now.
    virtual TPrinterMetrics Measure() const = 0;
    // The print dialog (the printer or PDF file, the pages, the copies); true when the user
    // prints.
    virtual bool RunPrintDialog(QWidget* parent) = 0;
    // The page set-up dialog (paper, orientation, margins); true on OK.
    virtual bool RunSetupDialog(QWidget* parent) = 0;
    // A job on the printer as it is set up now.
    virtual std::unique_ptr<TLabelPageSink> OpenJob() = 0;
};

// The printer through Qt: the system's default printer, or where the system has none, Qt's
// PDF output, which prints to a file and counts as a printer.
class TQtLabelPrinter : public TLabelPrinter {
  public:
    TQtLabelPrinter();

    QPrinter& Printer() { return printer_; }

    TPrinterMetrics Measure() const override;
    bool RunPrintDialog(QWidget* parent) override;
    bool RunSetupDialog(QWidget* parent) override;
    std::unique_ptr<TLabelPageSink> OpenJob() override;

  private:
    QPrinter printer_;
};

// The program's printer for labels: made the first time labels are printed, previewed or set
// up (asking the print system for its printers costs time that start-up need not spend),
// then kept for the rest of the run.
class TProgramLabelPrinter {
  public:
    TLabelPrinter& Get();

  private:
    std::unique_ptr<TQtLabelPrinter> printer_;
};

// The copies of a job that the program prints itself: the print dialog's copies, collation
// and order, unless the printer makes the copies on its own (a print system does; Qt's PDF
// output does not), when one set goes to it.
TPrintCopies CopiesToPrint(bool printerMakesCopies, int copyCount, bool collate,
                           QPrinter::PageOrder order);
TPrintCopies CopiesToPrint(const QPrinter& printer);

// The pages of a job that the program prints: the print dialog's range from one page to
// another when it chose one, else every page.
TPrintPageRange PageRangeToPrint(const QPrinter& printer);

// The metrics of a Qt printer: its resolution, the offset of the printable area from the
// paper's edge and the printable area, in printer pixels.
TPrinterMetrics MeasurePrinter(const QPrinter& printer);

}  // namespace zt
