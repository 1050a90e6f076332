// The print preview and the label parameters dialog on the offscreen platform, driven by real
// mouse and key events: page moves, zooms, printing and set-up from the preview; sliders, OK
// and Cancel in the parameters dialog.

#include "labels/LabelPrintPreview.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>

#include "base/sharedstrings.h"
#include "label_printing_fakes.h"
#include "labels/LabelParams.h"
#include "labels/labelPrintTexts.h"
#include "labels/labelTexts.h"
#include "model/dataKeyMatrix.h"
#include "picture/keyMatrixModels.h"
#include "support/fake_ui.h"
#include "support/modal_driving.h"

namespace zt::testing {
namespace {

constexpr double kScreenDpi = 96;

// 254 dots per inch, a hundred to the centimetre; 5 by 4 cm to lay labels out on.
constexpr TPrinterMetrics kSmallPaper{254, 100, 100, 600, 500};
// Room for sixteen labels of 1.3 cm on one page.
constexpr TPrinterMetrics kLargePaper{254, 100, 100, 1100, 1100};

std::unique_ptr<TKeyMatrixData> Keyboard(bool used = true) {
    TKeyMatrixModel model = kKeyMatrixModels[4];
    auto matrix = std::make_unique<TKeyMatrixData>();
    matrix->SetSize(4, 4);
    for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
        TContainerAbstractKey& key = *matrix->GetKey(index);
        const TLabelGeometry label = LabelGeometryAt(model, key.Col, key.Row);
        key.LabelLeft = label.Left;
        key.LabelTop = label.Top;
        key.LabelWidth = key.LabelHeight = label.Width;
        key.LabelWidthWide = key.LabelHeightTall = label.Wide;
        key.Used = used;
        key.Label = std::to_string(index);
    }
    return matrix;
}

class LabelPrintPreviewTest : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterLabelTexts();
        RegisterLabelPrintTexts();
    }

  protected:
    // Opens the preview on the keyboard without a modal loop: four pages on the small paper.
    TfrmLabelPrintPreview& Open() {
        preview = std::make_unique<TfrmLabelPrintPreview>(*keyboard, printer, ui, kScreenDpi);
        EXPECT_EQ(preview->Rebuild(), TPageLayoutResult::Done);
        preview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        return *preview;
    }

    QToolButton& Button(const char* name) {
        auto* button = preview->findChild<QToolButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }

    void Click(const char* name) { QTest::mouseClick(&Button(name), Qt::LeftButton); }

    // Where the preview stands: the page shown, the page count, Previous and Next.
    std::string Paging() {
        return std::to_string(preview->CurrentPage() + 1) + "/" +
               std::to_string(preview->PageCount()) +
               (Button("tbPrev").isEnabled() ? " prev" : "") +
               (Button("tbNext").isEnabled() ? " next" : "");
    }

    std::unique_ptr<TKeyMatrixData> keyboard = Keyboard();
    TFakeLabelPrinter printer{kSmallPaper};
    FakeUi ui;
    std::unique_ptr<TfrmLabelPrintPreview> preview;
};

TEST_F(LabelPrintPreviewTest, NextAndPreviousMoveThroughThePagesAndStopAtTheEnds) {
    Open();
    EXPECT_EQ(Paging(), "1/4 next");
    const QImage first = preview->PageImage();
    Click("tbNext");
    EXPECT_EQ(Paging(), "2/4 prev next");
    EXPECT_NE(preview->PageImage(), first);
    Click("tbNext");
    Click("tbNext");
    EXPECT_EQ(Paging(), "4/4 prev");
    Click("tbNext");  // disabled: nothing happens
    EXPECT_EQ(Paging(), "4/4 prev");
    for (int step = 0; step < 4; ++step) {
        Click("tbPrev");
    }
    EXPECT_EQ(Paging(), "1/4 next");
    EXPECT_EQ(preview->PageImage(), first);
}

TEST_F(LabelPrintPreviewTest, TheZoomsShowThePageAtItsSizeOrFittedToTheBox) {
    Open();
    auto* zoom = preview->findChild<QComboBox*>(QStringLiteral("cbScale"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->currentText(), LabelPrintTextOf(LabelPrintText::EntirePage));
    const QSize box =
        preview->findChild<QScrollArea*>(QStringLiteral("sbPreview"))->maximumViewportSize();

    // The whole page fits the box, touching two of its sides; the box is wider than the
    // page's proportions here, so the height decides.
    ASSERT_GT(box.width() * 500, box.height() * 600);
    EXPECT_EQ(preview->PageImage().height(), box.height());
    EXPECT_LE(preview->PageImage().width(), box.width());

    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Up);  // "By Width"
    EXPECT_EQ(zoom->currentText(), LabelPrintTextOf(LabelPrintText::ByWidth));
    EXPECT_NEAR(preview->PageImage().width(), box.width(), 20);  // less a scroll bar
    EXPECT_GT(preview->PageImage().height(), box.height());

    // Fixed zooms: 6 by 5 cm of printable area at 96 dots per inch, scaled.
    struct Step {
        int key;
        LabelPrintText item;
        QSize size;
    };
    const Step steps[] = {{Qt::Key_Up, LabelPrintText::Zoom100, {227, 189}},
                          {Qt::Key_Up, LabelPrintText::Zoom50, {113, 94}},
                          {Qt::Key_Up, LabelPrintText::Zoom25, {57, 47}}};
    for (const Step& step : steps) {
        QTest::keyClick(zoom, static_cast<Qt::Key>(step.key));
        EXPECT_EQ(zoom->currentText(), LabelPrintTextOf(step.item));
        EXPECT_EQ(preview->PageImage().size(), step.size);
    }
}

TEST_F(LabelPrintPreviewTest,
       PrintingOrASetupFromThePreviewLaysThePagesOutAgainKeepingThePageInRange) {
    Open();
    Click("tbNext");
    Click("tbNext");
    Click("tbNext");
    ASSERT_EQ(Paging(), "4/4 prev");

    // The print dialog chooses a larger paper: the job prints the one page that now holds
    // every label, and the preview shows that page.
    printer.printAnswers.push_back({true, [](TPrinterMetrics& metrics) { metrics = kLargePaper; }});
    Click("tbPrint");
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(printer.sheets.size(), 1u);
    EXPECT_EQ(printer.newPages, 0);
    EXPECT_EQ(Paging(), "1/1");
    Click("tbNext");
    Click("tbPrev");
    EXPECT_EQ(Paging(), "1/1");

    // Back to the small paper through the set-up: four pages again, the first one shown.
    printer.setupAnswers.push_back({true, [](TPrinterMetrics& metrics) { metrics = kSmallPaper; }});
    Click("tbPrintSetup");
    EXPECT_EQ(Paging(), "1/4 next");
    Click("tbNext");
    EXPECT_EQ(Paging(), "2/4 prev next");

    // Cancelled dialogs change nothing and print nothing.
    printer.printAnswers.push_back(
        {false, [](TPrinterMetrics& metrics) { metrics = kLargePaper; }});
    printer.setupAnswers.push_back(
        {false, [](TPrinterMetrics& metrics) { metrics = kLargePaper; }});
    Click("tbPrint");
    Click("tbPrintSetup");
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(Paging(), "2/4 prev next");

    // Printing on the small paper prints all four pages, three new sheets between them.
    Click("tbPrint");
    EXPECT_EQ(printer.jobs, 2);
    EXPECT_EQ(printer.sheets.size(), 4u);
    EXPECT_EQ(printer.newPages, 3);
    EXPECT_EQ(Paging(), "2/4 prev next");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LabelPrintPreviewTest, APaperThatTakesNoLabelClosesThePreviewWithTheReason) {
    Open();
    printer.setupAnswers.push_back(
        {true, [](TPrinterMetrics& metrics) { metrics.PrintWidth = metrics.OffsetX; }});
    Click("tbPrintSetup");
    EXPECT_FALSE(preview->isVisible());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, LabelPrintTextOf(LabelPrintText::AreaTooSmall).toStdString());
}

TEST_F(LabelPrintPreviewTest, WithoutAPageThePreviewDoesNotOpenAndSaysSo) {
    auto unused = Keyboard(false);
    const bool shown = WithModal<TfrmLabelPrintPreview>(
        [&] { PreviewKeyLabels(*unused, printer, ui, kScreenDpi, nullptr); },
        [](TfrmLabelPrintPreview&) {});
    EXPECT_FALSE(shown);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, SharedText(Shared::WarningTitle));
    EXPECT_EQ(ui.messages[0].text, LabelPrintTextOf(LabelPrintText::NoPage).toStdString());

    int pages = 0;
    EXPECT_TRUE(WithModal<TfrmLabelPrintPreview>(
        [&] { PreviewKeyLabels(*keyboard, printer, ui, kScreenDpi, nullptr); },
        [&](TfrmLabelPrintPreview& shownPreview) {
            pages = shownPreview.PageCount();
            EXPECT_EQ(shownPreview.windowTitle().toStdString(),
                      SharedText(Shared::PreviewBeforePrinting));
        }));
    EXPECT_EQ(pages, 4);
}

class LabelParamsTest : public LabelPrintPreviewTest {};

TEST_F(LabelParamsTest, OkStoresTheShapeShownAndCancelKeepsTheStoredOne) {
    // Keys pressed on the sliders: the radius one step left, the scale slider one step right
    // (a smaller label), the border one step right.
    struct Case {
        const char* what;
        TLabelShape stored;
        bool moveSliders;
        bool ok;
        TLabelShape expected;
        const char* shown;  // radius, scale, thickness as the dialog shows them on opening
    };
    const Case cases[] = {
        {"untouched", {50, 90, 2}, false, true, {50, 90, 2}, "5.0 mm|90%|0.2 mm"},
        {"out of range, large", {60, 120, 25}, false, true, {50, 100, 20}, "5.0 mm|100%|2.0 mm"},
        {"out of range, small", {0, 40, 0}, false, true, {0, 50, 1}, "0.0 mm|50%|0.1 mm"},
        {"moved", {50, 90, 2}, true, true, {49, 89, 3}, "5.0 mm|90%|0.2 mm"},
        {"moved, cancelled", {60, 40, 25}, true, false, {60, 40, 25}, "5.0 mm|50%|2.0 mm"},
    };
    for (const Case& example : cases) {
        auto matrix = Keyboard();
        matrix->Protected = true;
        matrix->LabelRadius = static_cast<std::uint8_t>(example.stored.Radius);
        matrix->LabelScale = static_cast<std::uint8_t>(example.stored.Scale);
        matrix->LabelThickness = static_cast<std::uint8_t>(example.stored.Thickness);
        matrix->LabelReserved = 0xA5A5A5A5;
        bool accepted = false;
        std::string shown;
        ASSERT_TRUE(WithModal<TfrmProtectedLabelsParams>(
            [&] { accepted = EditLabelParams(*matrix, kScreenDpi, nullptr); },
            [&](TfrmProtectedLabelsParams& dialog) {
                const auto text = [&dialog](const char* name) {
                    return dialog.findChild<QLabel*>(QString::fromLatin1(name))
                        ->text()
                        .toStdString();
                };
                shown = text("lbRadiusValue") + "|" + text("lbScaleValue") + "|" +
                        text("lbThicknessValue");
                if (example.moveSliders) {
                    QTest::keyClick(dialog.findChild<QSlider*>(QStringLiteral("tbRadius")),
                                    Qt::Key_Left);
                    QTest::keyClick(dialog.findChild<QSlider*>(QStringLiteral("tbScale")),
                                    Qt::Key_Right);
                    QTest::keyClick(dialog.findChild<QSlider*>(QStringLiteral("tbThickness")),
                                    Qt::Key_Right);
                }
                QTest::mouseClick(dialog.findChild<QPushButton*>(
                                      QString::fromLatin1(example.ok ? "btnOk" : "btnCancel")),
                                  Qt::LeftButton);
            }))
            << example.what;
        EXPECT_EQ(accepted, example.ok) << example.what;
        EXPECT_EQ(shown, example.shown) << example.what;
        EXPECT_EQ(LabelShapeOf(*matrix), example.expected) << example.what;
        EXPECT_EQ(matrix->LabelReserved, 0xA5A5A5A5u) << example.what;
    }
}

TEST_F(LabelParamsTest, ThePictureFollowsTheSliders) {
    TfrmProtectedLabelsParams dialog({50, 90, 2}, kScreenDpi);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* picture = dialog.findChild<QLabel*>(QStringLiteral("imgPreview"));
    const QImage before = picture->pixmap().toImage();
    // At 100 % the label's frame runs along the lime key cell: the cell's top edge turns
    // black where the frame is straight.
    auto* scale = dialog.findChild<QSlider*>(QStringLiteral("tbScale"));
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_Home);
    EXPECT_EQ(dialog.Shape().Scale, 100);
    const QImage after = picture->pixmap().toImage();
    EXPECT_NE(before, after);
    EXPECT_EQ(before.pixelColor(59, 10), QColor(0x00, 0xFF, 0x00));
    EXPECT_LT(qGray(after.pixel(59, 10)), 64);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbScaleValue"))->text(), "100%");
}

}  // namespace
}  // namespace zt::testing
