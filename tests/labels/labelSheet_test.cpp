// The label sheet without a window: where labels stand at true size, which cells show one,
// how they are drawn, and what a double click on a label does.

#include "labels/labelSheet.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "label_bytes.h"
#include "label_screen.h"
#include "label_matrix.h"
#include "labels/labelSheetGeometry.h"
#include "model/keyshapes.h"
#include "picture/picture_fixture.h"

namespace zt::testing {
namespace {

const double kPixelsPerCm = PixelsPerCentimetre(kScreenDpi);

TRect BoxAt(const TKeyMatrixData& matrix, int column, int row) {
    return SheetBoxOf(LabelPlaceOf(matrix, *matrix.KeyAt(column, row), kSheetSpread), kPixelsPerCm);
}

std::vector<std::string> CellsWithLabels(const TKeyMatrixData& matrix) {
    std::vector<std::string> cells;
    for (const TContainerAbstractKey* key : KeysWithLabels(matrix)) {
        cells.push_back(std::to_string(key->Col) + "," + std::to_string(key->Row));
    }
    return cells;
}

TEST(LabelSheetGeometryTest, LabelsStandAtTrueSizeSpreadApartByFivePercent) {
    const auto matrix = LabelMatrix(3, 2);
    // On a 96 dots-per-inch screen the first label spans 5..54: 1.3 cm is 49 pixels.
    EXPECT_EQ(BoxAt(*matrix, 0, 0), (TRect{5, 5, 54, 54}));
    // The next column 1.905 cm on, spread to 2.0 cm: round(75.6) = 76, 49 wide again; the
    // third at round(151.2) = 151.
    EXPECT_EQ(BoxAt(*matrix, 1, 0), (TRect{81, 5, 130, 54}));
    EXPECT_EQ(BoxAt(*matrix, 2, 1), (TRect{156, 81, 205, 130}));
    EXPECT_EQ(SheetLabelsExtent(*matrix, kPixelsPerCm), (TSize{200, 125}));
}

TEST(LabelSheetGeometryTest, AMergedKeysLabelCoversItsCellsAndItsCoveredCellsHaveNone) {
    struct Case {
        const char* name;
        int column;
        int row;
        std::uint8_t shape;
        TRect box;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"right", 0, 0, goRight, {5, 5, 126, 54}, {"0,0", "0,1", "1,1", "2,0", "2,1"}},
        // Merged to the left: the label starts at the cell on the left.
        {"left", 1, 0, goLeft, {5, 5, 126, 54}, {"0,1", "1,0", "1,1", "2,0", "2,1"}},
        {"down", 2, 0, goBottom, {156, 5, 205, 126}, {"0,0", "0,1", "1,0", "1,1", "2,0"}},
        {"quad up-left", 1, 1, goTopLeft, {5, 5, 126, 126}, {"1,1", "2,0", "2,1"}},
        // A shape that points out of the matrix (read from a damaged file) covers nothing and
        // borrows no position: the row below the bottom is not the next column's top.
        {"down past the bottom",
         0,
         1,
         goBottom,
         {5, 81, 54, 202},
         {"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"}},
        {"left past the edge",
         0,
         0,
         goLeft,
         {5, 5, 126, 54},
         {"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"}},
    };
    for (const Case& c : cases) {
        const auto matrix = LabelMatrix(3, 2);
        matrix->KeyAt(c.column, c.row)->Shape = c.shape;
        EXPECT_EQ(BoxAt(*matrix, c.column, c.row), c.box) << c.name;
        EXPECT_EQ(CellsWithLabels(*matrix), c.cells) << c.name;
    }
}

TEST(LabelSheetGeometryTest, AProtectedLabelIsShrunkByItsScaleAndCentredWithRoundCorners) {
    struct Case {
        TRect box;
        std::uint8_t scale;
        std::uint8_t radius;
        TRect frame;
        std::int32_t corner;
    };
    const Case cases[] = {
        // 72 pixels at 90 %: 64.8 -> 65, centred 3 pixels in; a radius of 5 mm is 18.9 pixels.
        {{5, 5, 77, 77}, 90, 50, {9, 9, 71, 71}, 38},
        // Half-way values go to the even neighbour: 93 at 50 % is 46.
        {{0, 0, 93, 93}, 50, 0, {24, 24, 67, 67}, 0},
        {{0, 0, 100, 40}, 100, 10, {1, 1, 98, 38}, 8},
    };
    for (const Case& c : cases) {
        const TProtectedLabelBox label = ProtectedLabelBoxOf(c.box, c.scale, c.radius, kScreenDpi);
        EXPECT_EQ(label.Frame, c.frame);
        EXPECT_EQ(label.Corner, c.corner);
    }
}

class LabelSheetTest : public ::testing::Test {
  protected:
    LabelSheetTest() { project.SetModifiedFlag(false); }

    // A sheet whose label editor records its calls and answers as told.
    TLabelSheet& Sheet(TKeyMatrixData& matrix) {
        sheet = std::make_unique<TLabelSheet>(
            matrix, project, kScreenDpi, [this](std::string& label, double width, double height) {
                edits.push_back({label, width, height});
                if (!answer.has_value()) {
                    return false;
                }
                label = *answer;
                return true;
            });
        sheet->Build();
        return *sheet;
    }

    struct Edit {
        std::string label;
        double width;
        double height;
    };

    PictureServices services;
    TestProject project{services.context};
    std::unique_ptr<TLabelSheet> sheet;
    std::vector<Edit> edits;
    std::optional<std::string> answer;
};

QRgb Pixel(TLabelSheet& sheet, int x, int y) {
    return sheet.Image().pixel(x, y);
}

TEST_F(LabelSheetTest, ShowsALabelForEveryKeyAndASilverOutlineWhereThereIsNone) {
    auto matrix = LabelMatrix(3, 2);
    PlaceLabel(*matrix, 0, 0, LabelBytes("00 05 FF 00 00 00"), goRight);  // red, over two cells
    PlaceLabel(*matrix, 2, 1, "F1");
    TLabelSheet& shown = Sheet(*matrix);
    EXPECT_EQ(shown.Size(), (TSize{210, 135}));
    ASSERT_EQ(shown.Labels().size(), 2u);
    const TKeyLabelPrimitive& wide = *shown.Labels()[0];
    EXPECT_EQ(&wide.Key(), matrix->KeyAt(0, 0));
    EXPECT_EQ(
        (TRect{wide.Left(), wide.Top(), wide.Left() + wide.Width(), wide.Top() + wide.Height()}),
        (TRect{5, 5, 126, 54}));
    // Its frame in black inside the box, filled with its background; its own frame white.
    EXPECT_EQ(Pixel(shown, 6, 6), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(shown, 60, 30), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(shown, 5, 5), qRgb(255, 255, 255));
    // Cells without a key: a silver outline, and nothing to select.
    EXPECT_EQ(Pixel(shown, 5, 81), qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(Pixel(shown, 20, 100), qRgb(255, 255, 255));
}

TEST_F(LabelSheetTest, ASheetWithoutKeysHasNothingToSelect) {
    auto matrix = LabelMatrix(2, 2);
    TLabelSheet& shown = Sheet(*matrix);
    EXPECT_TRUE(shown.Labels().empty());
    shown.Press(TMouseButton::Left, TShiftFlag::Left, {20, 20});
    shown.DoubleClick({20, 20});
    EXPECT_TRUE(edits.empty());
}

TEST_F(LabelSheetTest, AProtectedLabelIsDrawnShrunkWithRoundCorners) {
    auto matrix = LabelMatrix(2, 1, true);
    PlaceLabel(*matrix, 0, 0, LabelBytes("00 05 00 FF 00 00"));  // green
    TLabelSheet& shown = Sheet(*matrix);
    const TKeyLabelPrimitive& label = *shown.Labels()[0];
    const TRect box{label.Left(), label.Top(), label.Left() + label.Width(),
                    label.Top() + label.Height()};
    const TProtectedLabelBox expected = ProtectedLabelBoxOf(box, 90, 50, kScreenDpi);
    const TRect& frame = expected.Frame;
    EXPECT_EQ(Pixel(shown, (frame.Left + frame.Right) / 2, frame.Top), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(shown, frame.Left, frame.Top), qRgb(255, 255, 255));  // the round corner
    EXPECT_EQ(Pixel(shown, (frame.Left + frame.Right) / 2, (frame.Top + frame.Bottom) / 2),
              qRgb(0, 255, 0));
    EXPECT_EQ(Pixel(shown, box.Left + 2, (box.Top + box.Bottom) / 2), qRgb(255, 255, 255));
}

TEST_F(LabelSheetTest, ADoubleClickEditsTheLabelAndAConfirmedChangeMarksTheProject) {
    auto matrix = LabelMatrix(3, 2);
    PlaceLabel(*matrix, 1, 0, "Esc");
    TLabelSheet& shown = Sheet(*matrix);
    const TPoint onLabel{100, 30};

    shown.DoubleClick(onLabel);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].label, "Esc");
    EXPECT_EQ(edits[0].width, 49);
    EXPECT_EQ(edits[0].height, 49);
    EXPECT_EQ(matrix->KeyAt(1, 0)->Label, "Esc");
    EXPECT_FALSE(project.Modified());

    answer = LabelBytes("00 05 00 00 FF 00 'Del'");  // blue
    shown.DoubleClick(onLabel);
    EXPECT_EQ(matrix->KeyAt(1, 0)->Label, *answer);
    EXPECT_TRUE(project.Modified());
    EXPECT_EQ(Pixel(shown, 84, 50), qRgb(0, 0, 255));

    // Between labels there is nothing to edit.
    shown.DoubleClick({70, 30});
    EXPECT_EQ(edits.size(), 2u);
}

TEST_F(LabelSheetTest, PointingAndChoosingLabelsLeavesTheProjectWindowsSelectionAlone) {
    auto matrix = LabelMatrix(3, 2);
    PlaceLabel(*matrix, 0, 0, "A");
    PlaceLabel(*matrix, 1, 0, "B");
    TLabelSheet& shown = Sheet(*matrix);
    const int newsBefore = services.selection.changes;
    TKeyLabelPrimitive& first = *shown.Labels()[0];

    shown.Move({}, {30, 30});
    EXPECT_TRUE(first.Hot());
    EXPECT_EQ(Pixel(shown, 5, 30), qRgb(0, 255, 0));  // lime while pointed at
    shown.Press(TMouseButton::Left, TShiftFlag::Left, {30, 30});
    shown.Release(TMouseButton::Left, {}, {30, 30});
    EXPECT_TRUE(first.Selected());
    EXPECT_EQ(Pixel(shown, 5, 30), qRgb(0, 0, 255));  // blue once chosen
    shown.Move({}, {100, 30});
    EXPECT_FALSE(first.Hot());
    EXPECT_TRUE(shown.Labels()[1]->Hot());

    EXPECT_EQ(services.context.Selection().Count(), 0u);
    EXPECT_EQ(services.selection.changes, newsBefore);
}

}  // namespace
}  // namespace zt::testing
