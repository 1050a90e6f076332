#pragma once

#include <QPainter>
#include <QSize>
#include <cstddef>
#include <vector>

class QPagedPaintDevice;

namespace zt {

// The copies of a job that are printed sheet by sheet, and in which order.
struct TPrintCopies {
    int Count = 1;
    // Whole sets one after another; else each page its copies at once.
    bool Collate = true;
    bool LastPageFirst = false;
};

// The pages of a job that the print dialog names, numbered from 1 as it numbers them, either
// way round; two zeros name every page.
struct TPrintPageRange {
    int From = 0;
    int To = 0;
};

// The pages of a job of pageCount pages in the order their sheets are printed, as indexes
// into the job's pages: those of the range that the job has (none when the range lies beyond
// its last page), in the copies' order.
std::vector<std::size_t> PrintedPageOrder(std::size_t pageCount, const TPrintPageRange& range,
                                          const TPrintCopies& copies);

// Where printed label pages go: a printer, a PDF file, or for tests anything that counts
// pages. One job: Begin, a new sheet between pages, Finish.
class TLabelPageSink {
  public:
    virtual ~TLabelPageSink() = default;

    // Starts the job on its first sheet; none when the output cannot be opened. The painter
    // stays valid until Finish.
    virtual QPainter* Begin() = 0;
    // Ends the sheet and starts the next one; false when the output refused it.
    virtual bool NewPage() = 0;
    // Ends the job; false when the output failed.
    virtual bool Finish() = 0;

    // The sheet's printable area in pixels of the output, and the output's resolution.
    virtual QSize PageSize() const = 0;
    virtual double DotsPerInch() const = 0;
    // The copies that are printed as further sheets: one set unless the output asks for more
    // and cannot make them itself.
    virtual TPrintCopies Copies() const { return {}; }
    // The pages that are printed: every page unless the output names a range.
    virtual TPrintPageRange Range() const { return {}; }
};

// A sink on a paged device: the printer (a real one or its PDF output) or a PDF writer.
class TPagedDeviceSink final : public TLabelPageSink {
  public:
    explicit TPagedDeviceSink(QPagedPaintDevice& device) : device_(device) {}

    QPainter* Begin() override;
    bool NewPage() override;
    bool Finish() override;
    QSize PageSize() const override;
    double DotsPerInch() const override;

  private:
    QPagedPaintDevice& device_;
    QPainter painter_;
};

}  // namespace zt
