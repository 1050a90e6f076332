// Drawing label pages and printing them: where a label's frame lands on a canvas, the sheets a
// job gives, the metrics of a Qt printer, a 128-key keyboard printed to a PDF file that is
// rendered back to find its label frames, and the print dialog's pages and copies in a PDF
// file.

#include "labels/labelPrinting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "base/languages.h"
#include "base/sharedstrings.h"
#include "label_printing_fakes.h"
#include "labels/LabelsPrinter.h"
#include "labels/labelPageDrawing.h"
#include "labels/labelPrintTexts.h"
#include "labels/labelPrinter.h"
#include "labels/labelShape.h"
#include "model/dataKeyMatrix.h"
#include "picture/keyMatrixModels.h"
#include "support/fake_ui.h"
#include "support/modal_driving.h"

namespace zt {
namespace {

using testing::TFakeLabelPrinter;

class LabelPrintingTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static const bool registered = [] {
            RegisterSharedStrings();
            RegisterLabelPrintTexts();
            return true;
        }();
        (void)registered;
    }
};

// A matrix of a catalogue model with every key used, labelled by its column and row.
std::unique_ptr<TKeyMatrixData> UsedMatrix(int columns, int rows, bool isProtected = false,
                                           bool withText = true) {
    TKeyMatrixModel model = kKeyMatrixModels[0];
    model.Protected = isProtected;
    auto matrix = std::make_unique<TKeyMatrixData>();
    matrix->SetSize(columns, rows);
    matrix->Protected = isProtected;
    for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
        TContainerAbstractKey& key = *matrix->GetKey(index);
        const TLabelGeometry label = LabelGeometryAt(model, key.Col, key.Row);
        key.LabelLeft = label.Left;
        key.LabelTop = label.Top;
        key.LabelWidth = key.LabelHeight = label.Width;
        key.LabelWidthWide = key.LabelHeightTall = label.Wide;
        key.Used = true;
        key.Label = withText ? std::to_string(key.Col) + std::to_string(key.Row) : "";
    }
    return matrix;
}

bool IsDark(QRgb pixel) {
    return qGray(pixel) < 128;
}

bool IsWhite(QRgb pixel) {
    return qGray(pixel) > 240;
}

TEST_F(LabelPrintingTest, LabelsStandOnTheCanvasAtTheirPlaceScaledFromScreenToCanvas) {
    // A 300 dpi printer whose printable area starts 120 dots in; glyphs measured at 96 dpi.
    const TPrinterMetrics printer{300, 120, 120, 2400, 3300};
    const TLabelPageGeometry paper(printer, 300, 1.0, 96);
    TPrintLabelItem ordinary;
    ordinary.X = 1.3;
    ordinary.W = ordinary.H = 1.3;
    // 1.3 cm at 300 dpi is 153.5 dots; the label starts one label and the offset in.
    const TLabelDrawing plain = paper.Ordinary(ordinary);
    EXPECT_EQ(plain.frame, QRect(274, 120, 154, 154));
    EXPECT_EQ(plain.page, plain.frame);
    EXPECT_EQ(plain.clip, plain.frame);
    EXPECT_EQ(plain.penWidth, 1);
    EXPECT_EQ(plain.cornerDiameter, 0);
    EXPECT_DOUBLE_EQ(plain.scale, 300.0 / 96);

    // A protected cell of 1.905 cm is 225 dots; at 80 % the label is 180 dots, centred, its
    // corners and border scaled with it.
    TPrintLabelItem sealed;
    sealed.W = sealed.H = 1.905;
    const TLabelDrawing shrunk = paper.Protected(sealed, {50, 80, 2});
    EXPECT_EQ(shrunk.page, QRect(142, 142, 180, 180));
    EXPECT_EQ(shrunk.frame, QRect(142, 142, 179, 179));
    EXPECT_EQ(shrunk.clip, shrunk.frame);
    EXPECT_EQ(shrunk.penWidth, 2);         // 0.2 mm x 0.8 at 300 dpi: 1.9 dots
    EXPECT_EQ(shrunk.cornerDiameter, 94);  // twice 5 mm x 0.8 at 300 dpi
    EXPECT_DOUBLE_EQ(shrunk.scale, 300.0 / 96 * 0.8);

    // On the preview a quarter zoom puts the same label a quarter as far from the page's
    // corner, within a pixel.
    const TLabelPageGeometry whole(printer, 96, 1.0, 96);
    const TLabelPageGeometry quarter(printer, 96, 0.25, 96);
    for (const double x : {0.0, 1.3, 7.8, 16.9}) {
        TPrintLabelItem item = ordinary;
        item.X = x;
        item.Y = x / 2;
        const QRect near = whole.Ordinary(item).frame;
        const QRect far = quarter.Ordinary(item).frame;
        EXPECT_NEAR(far.left(), near.left() / 4.0, 1.0) << x;
        EXPECT_NEAR(far.top(), near.top() / 4.0, 1.0) << x;
        EXPECT_NEAR(far.width(), near.width() / 4.0, 1.0) << x;
    }
}

TEST_F(LabelPrintingTest, APageIsDrawnOnlyInsideItsFrameWhereverItsLabelsReach) {
    // A printable area of 5 by 4 cm at 254 dpi (a hundred dots to the centimetre) on paper
    // that reaches 40 dots beyond it on every side, as a printer's paper does.
    const TPrinterMetrics printer{254, 0, 0, 500, 400};
    constexpr int kMargin = 40;
    const QRect frame(kMargin, kMargin, 500, 400);
    // Labels crossing the right edge, the left edge (a tile's copy, at a negative place) and
    // the bottom edge.
    TPrintPage page;
    for (const auto& [x, y] : {std::pair{4.5, 1.0}, {-0.65, 2.0}, {2.0, 3.5}}) {
        TPrintLabelItem item;
        item.X = x;
        item.Y = y;
        item.W = item.H = 1.3;
        page.Items.push_back(item);
    }
    // The thickest border of protected labels, on labels of the whole key's size.
    for (const bool isProtected : {false, true}) {
        QImage paper(frame.width() + 2 * kMargin, frame.height() + 2 * kMargin,
                     QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            QPainter painter(&paper);
            painter.translate(frame.topLeft());
            TLabelRenderer renderer(254);
            DrawPage(painter, frame.width(), frame.height(), page,
                     TLabelPageGeometry(printer, 254, 1.0, 254), {isProtected, {0, 100, 20}},
                     renderer);
        }
        int outside = 0;
        for (int y = 0; y < paper.height(); ++y) {
            for (int x = 0; x < paper.width(); ++x) {
                outside += !frame.contains(x, y) && !IsWhite(paper.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0) << (isProtected ? "protected" : "ordinary");
        // The part of each label inside the frame is drawn: the top edge of each.
        for (const QPoint edge : {QPoint(470, 100), QPoint(30, 200), QPoint(265, 350)}) {
            EXPECT_TRUE(IsDark(paper.pixel(frame.topLeft() + edge)))
                << (isProtected ? "protected " : "ordinary ") << edge.x() << "," << edge.y();
        }
    }
}

TEST_F(LabelPrintingTest,
       AJobPrintsEveryPageWithANewSheetBetweenPagesAndFramesWhereTheLayoutPutThem) {
    // 254 dpi: a hundred dots to the centimetre; a printable area of 6 by 5 cm less the
    // offsets of 1 cm leaves 5 by 4 cm: three columns and three rows of 1.3 cm a page.
    TFakeLabelPrinter printer({254, 100, 100, 600, 500});
    testing::FakeUi ui;
    auto matrix = UsedMatrix(4, 4, false, false);
    matrix->GetKey(0)->Label = "W";
    TLabelRenderer renderer(254);
    ASSERT_TRUE(PrintKeyLabels(*matrix, printer, ui, renderer));
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(printer.sheets.size(), 4u);
    EXPECT_EQ(printer.newPages, 3);

    const QImage& first = printer.sheets.front();
    // The page's frame around the printable area.
    EXPECT_TRUE(IsDark(first.pixel(0, 250)));
    EXPECT_TRUE(IsDark(first.pixel(599, 250)));
    EXPECT_TRUE(IsDark(first.pixel(300, 499)));
    // Labels of 130 dots from the offset on, edge to edge: each frame's left column is dark,
    // the pixel before the first frame and the inside of each frame white.
    EXPECT_TRUE(IsWhite(first.pixel(99, 165)));
    for (const int column : {0, 1, 2}) {
        for (const int row : {0, 1, 2}) {
            const int left = 100 + 130 * column;
            const int top = 100 + 130 * row;
            EXPECT_TRUE(IsDark(first.pixel(left, top + 65))) << column << "," << row;
            EXPECT_TRUE(IsDark(first.pixel(left + 65, top))) << column << "," << row;
            EXPECT_TRUE(IsWhite(first.pixel(left + 5, top + 5))) << column << "," << row;
        }
    }
    // Beyond the third column and row the sheet is empty.
    EXPECT_TRUE(IsWhite(first.pixel(100 + 3 * 130 + 5, 165)));
    EXPECT_TRUE(IsWhite(first.pixel(165, 100 + 3 * 130 + 5)));
    // The labelled key's text is drawn inside its frame.
    int dark = 0;
    for (int y = 110; y < 220; ++y) {
        for (int x = 110; x < 220; ++x) {
            dark += IsDark(first.pixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20);
}

TEST_F(LabelPrintingTest, TheSheetsOfAJobAreThePagesOfItsRangeInTheCopiesOrder) {
    struct Case {
        const char* what;
        std::size_t pageCount;
        TPrintPageRange range;
        TPrintCopies copies;
        std::vector<std::size_t> sheets;
    };
    const Case cases[] = {
        {"no range: every page", 4, {}, {}, {0, 1, 2, 3}},
        {"pages 2 to 3 of 36", 36, {2, 3}, {}, {1, 2}},
        {"one page", 36, {5, 5}, {}, {4}},
        {"from after to", 36, {3, 2}, {}, {1, 2}},
        {"twice, collated", 36, {2, 3}, {2, true, false}, {1, 2, 1, 2}},
        {"twice, not collated, last page first", 36, {2, 3}, {2, false, true}, {2, 2, 1, 1}},
        {"running past the last page", 36, {35, 40}, {}, {34, 35}},
        {"beyond the last page", 36, {37, 40}, {2, true, false}, {}},
    };
    for (const Case& example : cases) {
        EXPECT_EQ(PrintedPageOrder(example.pageCount, example.range, example.copies),
                  example.sheets)
            << example.what;
    }
}

TEST_F(LabelPrintingTest, NothingIsPrintedWithoutAPageAndTheUserIsToldWhy) {
    struct Case {
        const char* what;
        TPrinterMetrics printer;
        bool anyKeyUsed;
        LabelPrintText message;
    };
    const Case cases[] = {
        {"no key used", {254, 100, 100, 2000, 2800}, false, LabelPrintText::NoPage},
        {"no printable area", {254, 100, 100, 100, 2800}, true, LabelPrintText::AreaTooSmall},
    };
    for (const Case& example : cases) {
        TFakeLabelPrinter printer(example.printer);
        testing::FakeUi ui;
        auto matrix = UsedMatrix(4, 4);
        if (!example.anyKeyUsed) {
            for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
                matrix->GetKey(index)->Used = false;
            }
        }
        TLabelRenderer renderer(96);
        EXPECT_FALSE(PrintKeyLabels(*matrix, printer, ui, renderer)) << example.what;
        EXPECT_EQ(printer.jobs, 0) << example.what;
        ASSERT_EQ(ui.messages.size(), 1u) << example.what;
        EXPECT_EQ(ui.messages[0].text, LabelPrintTextOf(example.message).toStdString());
    }
}

TEST_F(LabelPrintingTest, AJobThatCannotBeOpenedIsToldAsAFailure) {
    TQtLabelPrinter printer;
    printer.Printer().setOutputFormat(QPrinter::PdfFormat);
    printer.Printer().setOutputFileName(QStringLiteral("/nonexistent-folder/labels.pdf"));
    testing::FakeUi ui;
    auto matrix = UsedMatrix(2, 2);
    TLabelRenderer renderer(96);
    EXPECT_FALSE(PrintKeyLabels(*matrix, printer, ui, renderer));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, LabelPrintTextOf(LabelPrintText::PrintFailed).toStdString());
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
}

TEST_F(LabelPrintingTest, TheParametersPictureShrinksTheFrameByTheScaleHalvesRoundingToEven) {
    // The key cell 10 pixels inside a 113 by 111 picture is 93 by 91; half of each is 46.5
    // and 45.5, both drawn 46 wide, centred.
    const TLabelShapePicture picture = LabelShapePictureOf(113, 111, {50, 50, 2}, 96);
    EXPECT_EQ(picture.Cell, (TLabelShapePicture::Box{10, 10, 103, 101}));
    EXPECT_EQ(picture.Frame, (TLabelShapePicture::Box{33, 32, 79, 78}));
    EXPECT_EQ(picture.PenWidth, 1);         // 0.2 mm at 96 dpi: 0.76 pixels
    EXPECT_EQ(picture.CornerDiameter, 38);  // twice 5 mm at 96 dpi (18.9 pixels)
    // A whole key's width, a 2 mm border.
    const TLabelShapePicture full = LabelShapePictureOf(113, 111, {0, 100, 20}, 96);
    EXPECT_EQ(full.Frame, full.Cell);
    EXPECT_EQ(full.PenWidth, 8);
    EXPECT_EQ(full.CornerDiameter, 0);
}

// Runs a poppler tool; the test fails (never skips) when it is missing.
QByteArray RunTool(const QString& tool, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty()) {
        ADD_FAILURE() << tool.toStdString()
                      << " is not installed: the Debian package poppler-utils provides it";
        return {};
    }
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// Points the printer at a PDF file at 300 dots per inch, on paper of that size with those
// margins.
void PrintToPdf(QPrinter& pdf, const QString& file, const QPageSize& paper,
                const QMarginsF& margins) {
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(file);
    pdf.setResolution(300);
    pdf.setPageSize(paper);
    pdf.setPageMargins(margins, QPageLayout::Millimeter);
}

// A printer pointed at a PDF file in a folder of its own, on paper that holds one ordinary
// label a page.
struct OneLabelAPagePdf {
    OneLabelAPagePdf() {
        PrintToPdf(printer.Printer(), file, QPageSize(QSizeF(20, 30), QPageSize::Millimeter),
                   QMarginsF());
    }

    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("labels.pdf"));
    TQtLabelPrinter printer;
};

// The text of each page of a PDF file, read back with pdfinfo and pdftotext.
QStringList PdfSheetTexts(const QString& file) {
    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {file}));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    if (!pages.hasMatch()) {
        ADD_FAILURE() << "no page count: " << info.toStdString();
        return {};
    }
    QStringList sheets;
    for (int sheet = 1; sheet <= pages.captured(1).toInt(); ++sheet) {
        const QString number = QString::number(sheet);
        sheets << QString::fromUtf8(RunTool(QStringLiteral("pdftotext"),
                                            {QStringLiteral("-f"), number, QStringLiteral("-l"),
                                             number, file, QStringLiteral("-")}))
                      .trimmed();
    }
    return sheets;
}

TEST_F(LabelPrintingTest, A128KeyKeyboardPrintsToPdfWithItsLabelFramesWhereTheLayoutPutThem) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("labels.pdf"));
    TQtLabelPrinter printer;
    QPrinter& pdf = printer.Printer();
    pdf.setPageOrientation(QPageLayout::Portrait);
    PrintToPdf(pdf, file, QPageSize(QPageSize::A4), QMarginsF(10, 10, 10, 10));

    // A4 less margins of 10 mm: 190 by 277 mm, starting 118 dots in.
    const TPrinterMetrics metrics = printer.Measure();
    EXPECT_EQ(metrics.Dpi, 300);
    EXPECT_NEAR(metrics.OffsetX, 118, 1);
    EXPECT_NEAR(metrics.OffsetY, 118, 1);
    EXPECT_NEAR(metrics.PrintWidth, 2244, 1);
    EXPECT_NEAR(metrics.PrintHeight, 3272, 3);  // Qt's A4 is 842 points, 297.04 mm, high

    // 16 columns of 1.3 cm on 18 cm: thirteen on the first page, three on the second.
    auto keyboard = UsedMatrix(16, 8);
    TPrintPageList layout;
    ASSERT_EQ(layout.Build(*keyboard, metrics), TPageLayoutResult::Done);
    ASSERT_EQ(layout.Count(), 2u);
    ASSERT_EQ(layout.GetItem(0).Count(), 13u * 8u);

    testing::FakeUi ui;
    TLabelRenderer renderer(96);
    ASSERT_TRUE(PrintKeyLabels(*keyboard, printer, ui, renderer));
    EXPECT_TRUE(ui.messages.empty());

    const QString info = QString::fromUtf8(RunTool(QStringLiteral("pdfinfo"), {file}));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_EQ(pages.captured(1).toInt(), 2);

    // The first page rendered back at 100 dpi: every label's frame where the layout put it,
    // shifted by the margin and the offset; nothing where the fourteenth column would stand.
    const QString prefix = folder.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), file, prefix});
    QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.width(), 827);  // 210 mm at 100 dpi
    const double dotsPerCm = 100 / 2.54;
    // A dark pixel within a pixel of the place (rendering may put a hairline on either side).
    const auto darkNear = [&page](double x, double y) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (IsDark(page.pixel(static_cast<int>(x) + dx, static_cast<int>(y) + dy))) {
                    return true;
                }
            }
        }
        return false;
    };
    const double origin = 2.0 * dotsPerCm;  // margin and offset, 1 cm each
    for (const TPrintLabelItem& item : layout.GetItem(0).Items) {
        const double left = origin + item.X * dotsPerCm;
        const double top = origin + item.Y * dotsPerCm;
        EXPECT_TRUE(darkNear(left, top + 0.5 * item.H * dotsPerCm)) << item.Label;
        EXPECT_TRUE(darkNear(left + 0.5 * item.W * dotsPerCm, top)) << item.Label;
        EXPECT_TRUE(IsWhite(page.pixel(static_cast<int>(left + 4), static_cast<int>(top + 4))))
            << item.Label;
    }
    const double beyond = origin + 13 * 1.3 * dotsPerCm + 5;
    EXPECT_TRUE(IsWhite(page.pixel(static_cast<int>(beyond), static_cast<int>(origin + 30))));
}

TEST_F(LabelPrintingTest, ThePrintDialogsCopiesArePrintedToPdfCollatedOrNotInItsOrder) {
    // Two labels on paper that holds one: a job of two pages, printed three times.
    auto matrix = UsedMatrix(2, 1);
    matrix->KeyAt(0, 0)->Label = "P1";
    matrix->KeyAt(1, 0)->Label = "P2";
    struct Case {
        const char* what;
        bool collate;
        QPrinter::PageOrder order;
        QStringList sheets;
    };
    const Case cases[] = {
        {"collated", true, QPrinter::FirstPageFirst, {"P1", "P2", "P1", "P2", "P1", "P2"}},
        {"not collated", false, QPrinter::FirstPageFirst, {"P1", "P1", "P1", "P2", "P2", "P2"}},
        {"collated, last page first",
         true,
         QPrinter::LastPageFirst,
         {"P2", "P1", "P2", "P1", "P2", "P1"}},
        {"not collated, last page first",
         false,
         QPrinter::LastPageFirst,
         {"P2", "P2", "P2", "P1", "P1", "P1"}},
    };
    for (const Case& example : cases) {
        OneLabelAPagePdf job;
        ASSERT_TRUE(job.folder.isValid());
        const QString& file = job.file;
        TQtLabelPrinter& printer = job.printer;
        QPrinter& pdf = printer.Printer();
        // What the print dialog sets.
        pdf.setCopyCount(3);
        pdf.setCollateCopies(example.collate);
        pdf.setPageOrder(example.order);

        testing::FakeUi ui;
        TLabelRenderer renderer(96);
        ASSERT_TRUE(PrintKeyLabels(*matrix, printer, ui, renderer)) << example.what;
        EXPECT_EQ(PdfSheetTexts(file), example.sheets) << example.what;
    }
}

TEST_F(LabelPrintingTest, OnlyThePrintDialogsPagesArePrintedToPdfWithItsCopies) {
    // Four labels on paper that holds one: a job of four pages.
    auto matrix = UsedMatrix(4, 1);
    for (int column = 0; column < 4; ++column) {
        matrix->KeyAt(column, 0)->Label = "P" + std::to_string(column + 1);
    }
    struct Case {
        const char* what;
        int from;
        int to;
        bool collate;
        QPrinter::PageOrder order;
        QStringList sheets;  // none: nothing printed, the user told so
    };
    const Case cases[] = {
        {"pages 2 to 3, collated", 2, 3, true, QPrinter::FirstPageFirst, {"P2", "P3", "P2", "P3"}},
        {"pages 3 to 9, not collated, last page first",
         3,
         9,
         false,
         QPrinter::LastPageFirst,
         {"P4", "P4", "P3", "P3"}},
        {"pages 5 to 6, beyond the job", 5, 6, true, QPrinter::FirstPageFirst, {}},
    };
    for (const Case& example : cases) {
        OneLabelAPagePdf job;
        ASSERT_TRUE(job.folder.isValid());
        const QString& file = job.file;
        TQtLabelPrinter& printer = job.printer;
        QPrinter& pdf = printer.Printer();
        // What the print dialog sets.
        pdf.setPrintRange(QPrinter::PageRange);
        pdf.setFromTo(example.from, example.to);
        pdf.setCopyCount(2);
        pdf.setCollateCopies(example.collate);
        pdf.setPageOrder(example.order);

        testing::FakeUi ui;
        TLabelRenderer renderer(96);
        const bool printed = PrintKeyLabels(*matrix, printer, ui, renderer);
        if (example.sheets.isEmpty()) {
            EXPECT_FALSE(printed) << example.what;
            EXPECT_FALSE(QFile::exists(file)) << example.what;
            ASSERT_EQ(ui.messages.size(), 1u) << example.what;
            EXPECT_EQ(ui.messages[0].text, LabelPrintTextOf(LabelPrintText::NoPage).toStdString());
            continue;
        }
        ASSERT_TRUE(printed) << example.what;
        EXPECT_TRUE(ui.messages.empty()) << example.what;
        EXPECT_EQ(PdfSheetTexts(file), example.sheets) << example.what;
    }
}

TEST_F(LabelPrintingTest, ThePrintDialogHandsItsPagesToThePrinterForOneJobAndOffersNoListOfPages) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TQtLabelPrinter printer;
    PrintToPdf(printer.Printer(), folder.filePath(QStringLiteral("labels.pdf")),
               QPageSize(QPageSize::A4), QMarginsF());
    bool printing = false;
    const bool shown = testing::WithModal<QPrintDialog>(
        [&] { printing = printer.RunPrintDialog(nullptr); },
        [](QPrintDialog& dialog) {
            // A list of pages would go to a print system as well as to the program.
            for (const char* name : {"pagesRadioButton", "pagesLineEdit"}) {
                if (auto* list = dialog.findChild<QWidget*>(QString::fromLatin1(name))) {
                    EXPECT_TRUE(list->isHidden()) << name;
                }
            }
            auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
            auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
            auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
            ASSERT_TRUE(range != nullptr && from != nullptr && to != nullptr);
            EXPECT_TRUE(range->isEnabled());
            range->setChecked(true);
            from->setValue(2);
            to->setValue(3);
            dialog.accept();
        });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(printing);
    const TPrintPageRange pages = PageRangeToPrint(printer.Printer());
    EXPECT_EQ(pages.From, 2);
    EXPECT_EQ(pages.To, 3);

    // The next job, perhaps of another matrix, starts from every page.
    ASSERT_TRUE(testing::WithModal<QPrintDialog>(
        [&] { printing = printer.RunPrintDialog(nullptr); },
        [](QPrintDialog& dialog) {
            auto* all = dialog.findChild<QRadioButton*>(QStringLiteral("printAll"));
            ASSERT_NE(all, nullptr);
            EXPECT_TRUE(all->isChecked());
            dialog.accept();
        }));
    EXPECT_TRUE(printing);
    const TPrintPageRange next = PageRangeToPrint(printer.Printer());
    EXPECT_EQ(next.From, 0);
    EXPECT_EQ(next.To, 0);
}

TEST_F(LabelPrintingTest, CopiesThatThePrinterMakesItselfAreNotPrintedAgain) {
    // A print system makes the dialog's copies from one set, which goes to it in the dialog's
    // order; Qt's PDF output makes none.
    const TPrintCopies system = CopiesToPrint(true, 3, false, QPrinter::LastPageFirst);
    EXPECT_EQ(system.Count, 1);
    EXPECT_TRUE(system.LastPageFirst);
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setCopyCount(3);
    pdf.setCollateCopies(false);
    const TPrintCopies file = CopiesToPrint(pdf);
    EXPECT_EQ(file.Count, 3);
    EXPECT_FALSE(file.Collate);
    EXPECT_FALSE(file.LastPageFirst);
}

}  // namespace
}  // namespace zt
