#pragma once

#include <QDialog>
#include <QImage>

#include "labels/LabelsPrinter.h"
#include "labels/labelPreviewZoom.h"
#include "labels/labelRenderer.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace zt {

class TKeyMatrixData;
class TLabelPrinter;
class UiServices;

// The labels of a key matrix page by page as the printer will print them, at a zoom (25 %,
// 50 %, 100 %, the page's width or the whole page), with Previous and Next; it can set the
// printer up and print. Printing or a new set-up lays the pages out again for the printer as
// it then is, keeping the page shown while it exists.
class TfrmLabelPrintPreview final : public QDialog {
  public:
    TfrmLabelPrintPreview(const TKeyMatrixData& matrix, TLabelPrinter& printer, UiServices& ui,
                          double screenDotsPerInch, QWidget* parent = nullptr);
    ~TfrmLabelPrintPreview() override;

    // Measures the printer and lays the pages out again; anything but Done leaves no page.
    TPageLayoutResult Rebuild();

    int PageCount() const { return static_cast<int>(pages_.Count()); }
    int CurrentPage() const { return currentPage_; }
    double Zoom() const { return zoom_; }
    const QImage& PageImage() const { return pageImage_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QToolButton* AddButton(const char* name, const QIcon& icon, const QString& hint);
    void ShowPage(int page);
    void UpdatePaging();
    void GoTo(int page);
    void PrintSetup();
    void Print();
    // After the printer changed: the pages again, the page shown kept in range. False (and
    // the preview closed) when the printer can take no page any more.
    bool Relayout();

    const TKeyMatrixData& matrix_;
    TLabelPrinter& printer_;
    UiServices& ui_;
    double screenDotsPerInch_;
    TLabelRenderer renderer_;
    TPrinterMetrics metrics_;
    TPrintPageList pages_;
    int currentPage_ = 0;
    double zoom_ = 1.0;
    QImage pageImage_;

    QToolBar* toolbar_ = nullptr;
    QToolButton* tbPrev_ = nullptr;
    QToolButton* tbNext_ = nullptr;
    QComboBox* cbScale_ = nullptr;
    QScrollArea* sbPreview_ = nullptr;
    QLabel* page_ = nullptr;
};

// Shows the preview of the matrix's labels on the printer as it is set up now, modally, and
// destroys it when it closes; without a page the user is told why and nothing opens.
void PreviewKeyLabels(const TKeyMatrixData& matrix, TLabelPrinter& printer, UiServices& ui,
                      double screenDotsPerInch, QWidget* parent);

}  // namespace zt
