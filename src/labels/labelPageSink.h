#pragma once

#include <QPainter>
#include <QSize>

class QPagedPaintDevice;

namespace zt {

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
