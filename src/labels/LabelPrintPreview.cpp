/*
 * Shows key labels page by page as they will be printed, with a toolbar for printing, printer
 * set-up, paging and zoom. The constructor builds only the widgets. Pages come from Rebuild, which
 * measures the printer into metrics_ and lays pages_ out, and PreviewKeyLabels calls it before
 * exec, so the dialog never opens without pages. The first non-spontaneous show picks a page and
 * draws it; ShowPage renders one page into pageImage_ at the zoom worked out from the combo box
 * and viewport, and UpdatePaging enables Previous and Next. Print and Print setup both go through
 * Relayout, which lays the pages out for the printer as it now is and closes the dialog when that
 * fails.
 */
#include "labels/LabelPrintPreview.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/sharedstrings.h"
#include "labels/labelPageDrawing.h"
#include "labels/labelPrintTexts.h"
#include "labels/labelPrinter.h"
#include "labels/labelPrinting.h"
#include "labels/labelToolIcons.h"

namespace zt {
namespace {

// Converts the screen's dots per inch to the dots per metre QImage stores.
constexpr double kMetresPerInch = 0.0254;

QString SharedQText(Shared text) {
    return QString::fromStdString(SharedText(text));
}

}  // namespace

TfrmLabelPrintPreview::TfrmLabelPrintPreview(const TKeyMatrixData& matrix, TLabelPrinter& printer,
                                             UiServices& ui, double screenDotsPerInch,
                                             QWidget* parent)
    : QDialog(parent),
      matrix_(matrix),
      printer_(printer),
      ui_(ui),
      screenDotsPerInch_(screenDotsPerInch),
      renderer_(screenDotsPerInch) {
    setWindowTitle(SharedQText(Shared::PreviewBeforePrinting));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // Initial size in pixels; the maximize hint lets the preview be enlarged to show more of a
    // page.
    resize(696, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new QToolBar;
    toolbar_->setObjectName(QStringLiteral("tbPreview"));
    layout->addWidget(toolbar_);
    connect(
        AddButton("tbPrint", LabelToolPicture(LabelToolIcon::Print), SharedQText(Shared::Print)),
        &QToolButton::clicked, this, [this] { Print(); });
    connect(AddButton("tbPrintSetup", LabelToolPicture(LabelToolIcon::PrintSetup),
                      SharedQText(Shared::PrintSetup)),
            &QToolButton::clicked, this, [this] { PrintSetup(); });
    toolbar_->addSeparator();
    tbPrev_ = AddButton("tbPrev", style()->standardIcon(QStyle::SP_ArrowBack),
                        LabelPrintTextOf(LabelPrintText::PreviousPage));
    // At either end GoTo ignores an out-of-range page, so a click there does nothing.
    connect(tbPrev_, &QToolButton::clicked, this, [this] { GoTo(currentPage_ - 1); });
    tbNext_ = AddButton("tbNext", style()->standardIcon(QStyle::SP_ArrowForward),
                        LabelPrintTextOf(LabelPrintText::NextPage));
    connect(tbNext_, &QToolButton::clicked, this, [this] { GoTo(currentPage_ + 1); });
    toolbar_->addSeparator();

    cbScale_ = new QComboBox;
    cbScale_->setObjectName(QStringLiteral("cbScale"));
    for (const LabelPrintText item :
         {LabelPrintText::Zoom25, LabelPrintText::Zoom50, LabelPrintText::Zoom100,
          LabelPrintText::ByWidth, LabelPrintText::EntirePage}) {
        cbScale_->addItem(LabelPrintTextOf(item));
    }
    // The items follow TPreviewZoom's order: the default is set by index here, and ShowPage casts
    // the current index back to TPreviewZoom, so reordering either breaks the other.
    cbScale_->setCurrentIndex(static_cast<int>(kDefaultPreviewZoom));
    cbScale_->setMinimumWidth(109);
    cbScale_->setFocusPolicy(Qt::StrongFocus);
    toolbar_->addWidget(cbScale_);
    // A new zoom redraws the page shown; the page number does not change.
    connect(cbScale_, &QComboBox::currentIndexChanged, this, [this] { ShowPage(currentPage_); });

    sbPreview_ = new QScrollArea;
    sbPreview_->setObjectName(QStringLiteral("sbPreview"));
    sbPreview_->setAlignment(Qt::AlignCenter);
    sbPreview_->setBackgroundRole(QPalette::Dark);
    sbPreview_->setFrameShape(QFrame::NoFrame);
    page_ = new QLabel;
    page_->setObjectName(QStringLiteral("imgPage"));
    sbPreview_->setWidget(page_);
    layout->addWidget(sbPreview_, 1);

    auto* status = new QStatusBar;
    status->setObjectName(QStringLiteral("stPreview"));
    layout->addWidget(status);
}

TfrmLabelPrintPreview::~TfrmLabelPrintPreview() = default;

QToolButton* TfrmLabelPrintPreview::AddButton(const char* name, const QIcon& icon,
                                              const QString& hint) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    toolbar_->addWidget(button);
    return button;
}

TPageLayoutResult TfrmLabelPrintPreview::Rebuild() {
    // metrics_ is replaced before the layout, so ShowPage later draws with the same measurements
    // the pages were built from.
    metrics_ = printer_.Measure();
    return pages_.Build(matrix_, metrics_);
}

void TfrmLabelPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; only the show that Qt sends when the dialog is shown resets to a page.
    if (event->spontaneous()) {
        return;
    }
    // The box's size decides the zoom: the layout gives it its size before the first page.
    layout()->activate();
    currentPage_ = PageInRange(0, PageCount());
    ShowPage(currentPage_);
    UpdatePaging();
}

void TfrmLabelPrintPreview::ShowPage(int page) {
    // Also covers an empty page list: nothing is drawn and the previous pixmap stays.
    if (page < 0 || page >= PageCount()) {
        return;
    }
    const auto zoom = static_cast<TPreviewZoom>(cbScale_->currentIndex());
    // The viewport's size with no scroll bars shown.
    QSize box = sbPreview_->maximumViewportSize();
    if (zoom == TPreviewZoom::ByWidth) {
        // A page taller than the box brings a vertical scroll bar, which the width leaves room
        // for.
        const double fitted =
            PreviewZoomOf(zoom, box.width(), box.height(), metrics_, screenDotsPerInch_);
        // For example, in a 600 by 400 box a page fitted to 600 pixels wide that is 780 tall needs
        // a vertical bar, so the bar's width is taken off and the zoom is worked out again for the
        // narrower box.
        if (PreviewPageSize(metrics_, fitted, screenDotsPerInch_).Height > box.height()) {
            box.rwidth() -= sbPreview_->verticalScrollBar()->sizeHint().width();
        }
    }
    zoom_ = PreviewZoomOf(zoom, box.width(), box.height(), metrics_, screenDotsPerInch_);
    const TPreviewSize size = PreviewPageSize(metrics_, zoom_, screenDotsPerInch_);
    pageImage_ = QImage(size.Width, size.Height, QImage::Format_RGB32);
    // At the screen's resolution the renderer's scale is the zoom itself.
    const int dotsPerMetre = static_cast<int>(screenDotsPerInch_ / kMetresPerInch + 0.5);
    pageImage_.setDotsPerMeterX(dotsPerMetre);
    pageImage_.setDotsPerMeterY(dotsPerMetre);
    pageImage_.fill(Qt::white);
    {
        // Scoped so that the painter ends before the image is turned into a pixmap.
        QPainter painter(&pageImage_);
        const TLabelPageGeometry geometry(metrics_, screenDotsPerInch_, zoom_,
                                          renderer_.DotsPerInch());
        DrawPage(painter, size.Width, size.Height, pages_.GetItem(static_cast<std::size_t>(page)),
                 geometry, LabelPageStyleOf(matrix_), renderer_);
    }
    page_->setPixmap(QPixmap::fromImage(pageImage_));
    // The scroll area does not resize its widget, so the label's own size sets how far the page
    // scrolls.
    page_->resize(size.Width, size.Height);
}

void TfrmLabelPrintPreview::UpdatePaging() {
    const TPreviewPaging paging = PreviewPagingOf(currentPage_, PageCount());
    tbPrev_->setEnabled(paging.Previous);
    tbNext_->setEnabled(paging.Next);
}

void TfrmLabelPrintPreview::GoTo(int page) {
    if (page < 0 || page >= PageCount()) {
        return;
    }
    currentPage_ = page;
    ShowPage(currentPage_);
    UpdatePaging();
}

void TfrmLabelPrintPreview::PrintSetup() {
    // Only an accepted set-up changes the printer, so only then are the pages laid out again.
    if (printer_.RunSetupDialog(this)) {
        Relayout();
    }
}

void TfrmLabelPrintPreview::Print() {
    if (!printer_.RunPrintDialog(this)) {
        return;
    }
    // The dialog may have chosen another printer or paper: the pages printed are the ones the
    // preview shows from now on.
    if (Relayout()) {
        PrintLaidOutPages(pages_, metrics_, LabelPageStyleOf(matrix_), printer_, ui_, renderer_);
    }
}

bool TfrmLabelPrintPreview::Relayout() {
    const TPageLayoutResult layout = Rebuild();
    if (layout != TPageLayoutResult::Done) {
        ShowLayoutFailure(layout, ui_);
        // Closes the dialog, so exec in PreviewKeyLabels returns; Print then prints nothing.
        reject();
        return false;
    }
    // The page shown stays if it still exists; otherwise PageInRange brings it into range for the
    // new count.
    currentPage_ = PageInRange(currentPage_, PageCount());
    ShowPage(currentPage_);
    UpdatePaging();
    return true;
}

void PreviewKeyLabels(const TKeyMatrixData& matrix, TLabelPrinter& printer, UiServices& ui,
                      double screenDotsPerInch, QWidget* parent) {
    // Lives on the stack and is destroyed on return.
    TfrmLabelPrintPreview preview(matrix, printer, ui, screenDotsPerInch, parent);
    // Laid out before exec, because showEvent and ShowPage draw from pages_; on failure the user
    // is told why and the dialog never appears.
    const TPageLayoutResult layout = preview.Rebuild();
    if (layout != TPageLayoutResult::Done) {
        ShowLayoutFailure(layout, ui);
        return;
    }
    preview.exec();
}

}  // namespace zt
