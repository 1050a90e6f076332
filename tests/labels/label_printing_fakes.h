#pragma once

// Stand-ins for the printer in the label printing tests: a sink that keeps each printed sheet
// as an image, and a printer with fixed metrics whose dialogs answer as scripted.

#include <QImage>
#include <QPainter>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "labels/labelPageSink.h"
#include "labels/labelPrinter.h"

namespace zt::testing {

// Keeps every sheet as an image of the printable area at a resolution; counts the new-sheet
// requests.
class TImagePageSink final : public TLabelPageSink {
  public:
    TImagePageSink(QSize pageSize, double dotsPerInch, std::vector<QImage>& sheets, int& newPages)
        : size_(pageSize), dotsPerInch_(dotsPerInch), sheets_(sheets), newPages_(newPages) {}

    QPainter* Begin() override {
        StartSheet();
        return &painter_;
    }
    bool NewPage() override {
        ++newPages_;
        painter_.end();
        StartSheet();
        return true;
    }
    bool Finish() override { return !painter_.isActive() || painter_.end(); }
    QSize PageSize() const override { return size_; }
    double DotsPerInch() const override { return dotsPerInch_; }

  private:
    void StartSheet() {
        QImage& sheet = sheets_.emplace_back(size_, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(dotsPerInch_ / 0.0254 + 0.5);
        sheet.setDotsPerMeterX(dotsPerMetre);
        sheet.setDotsPerMeterY(dotsPerMetre);
        sheet.fill(Qt::gray);  // the sheet's own frame makes it white
        painter_.begin(&sheet);
    }

    QSize size_;
    double dotsPerInch_;
    std::vector<QImage>& sheets_;
    int& newPages_;
    QPainter painter_;
};

// A printer whose metrics the test sets; the print and set-up dialogs answer from queues (an
// empty queue answers OK) and may change the metrics as a user's choice of paper would. Jobs
// print into images.
class TFakeLabelPrinter final : public TLabelPrinter {
  public:
    explicit TFakeLabelPrinter(TPrinterMetrics printer) : metrics(printer) {}

    TPrinterMetrics Measure() const override { return metrics; }
    bool RunPrintDialog(QWidget*) override {
        ++printDialogs;
        return Answer(printAnswers);
    }
    bool RunSetupDialog(QWidget*) override {
        ++setupDialogs;
        return Answer(setupAnswers);
    }
    std::unique_ptr<TLabelPageSink> OpenJob() override {
        ++jobs;
        sheets.clear();
        return std::make_unique<TImagePageSink>(QSize(metrics.PrintWidth, metrics.PrintHeight),
                                                metrics.Dpi, sheets, newPages);
    }

    // An answer: OK or Cancel, and what choosing it does to the printer.
    struct DialogAnswer {
        bool ok = true;
        std::function<void(TPrinterMetrics&)> choose;
    };

    TPrinterMetrics metrics;
    std::deque<DialogAnswer> printAnswers;
    std::deque<DialogAnswer> setupAnswers;
    int printDialogs = 0;
    int setupDialogs = 0;
    int jobs = 0;
    int newPages = 0;
    std::vector<QImage> sheets;

  private:
    bool Answer(std::deque<DialogAnswer>& answers) {
        if (answers.empty()) {
            return true;
        }
        DialogAnswer answer = answers.front();
        answers.pop_front();
        if (answer.ok && answer.choose) {
            answer.choose(metrics);
        }
        return answer.ok;
    }
};

}  // namespace zt::testing
