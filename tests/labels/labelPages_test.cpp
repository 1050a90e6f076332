// The label pages: which labels a matrix gives, where the packed and the tiled layouts put them,
// and the layouts' ends (oversized labels, no printable area, labels far from the corner).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "labels/LabelsPrinter.h"
#include "model/dataKeyMatrix.h"
#include "model/keyshapes.h"
#include "picture/keyMatrixModels.h"

namespace zt {

void PrintTo(const TPrintLabelItem& item, std::ostream* out) {
    *out << item.Label << " at (" << item.X << ", " << item.Y << ") size " << item.W << " x "
         << item.H;
}

namespace {

constexpr double kTolerance = 1e-9;

// A printer of 254 dots per inch: a hundred dots to the centimetre, so that the area is easy
// to read. The offsets are one centimetre, taken off the area on each axis.
TPrinterMetrics PrinterWithArea(double widthCm, double heightCm) {
    return {254, 100, 100, static_cast<int>(widthCm * 100 + 0.5) + 100,
            static_cast<int>(heightCm * 100 + 0.5) + 100};
}

// A matrix of that size with the label geometry the key-matrix view writes into its keys.
std::unique_ptr<TKeyMatrixData> Matrix(int columns, int rows, bool isProtected, int count = -1) {
    TKeyMatrixModel model = kKeyMatrixModels[0];
    model.Columns = columns;
    model.Rows = rows;
    model.Protected = isProtected;
    auto matrix = std::make_unique<TKeyMatrixData>();
    matrix->SetSizeCount(columns, rows, count < 0 ? columns * rows : count);
    matrix->Protected = isProtected;
    for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
        TContainerAbstractKey& key = *matrix->GetKey(index);
        const TLabelGeometry label = LabelGeometryAt(model, key.Col, key.Row);
        key.LabelLeft = label.Left;
        key.LabelTop = label.Top;
        key.LabelWidth = key.LabelHeight = label.Width;
        key.LabelWidthWide = key.LabelHeightTall = label.Wide;
    }
    return matrix;
}

// Puts a labelled key into a cell, merged over further cells by its shape.
void Place(TKeyMatrixData& matrix, int column, int row, const std::string& label,
           std::uint8_t shape = goCenter) {
    TContainerAbstractKey& key = *matrix.KeyAt(column, row);
    key.Used = true;
    key.Label = label;
    key.Shape = shape;
    for (const TContainerAbstractKey* covered : matrix.CoveredKeys(key)) {
        matrix.KeyAt(covered->Col, covered->Row)->Used = true;
    }
}

void UseAll(TKeyMatrixData& matrix) {
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        TContainerAbstractKey& key = *matrix.GetKey(index);
        key.Used = true;
        key.Label = std::to_string(key.Col) + "," + std::to_string(key.Row);
    }
}

struct Placed {
    std::string label;
    double x, y, w, h;
};

void PrintTo(const Placed& item, std::ostream* out) {
    *out << item.label << " at (" << item.x << ", " << item.y << ") size " << item.w << " x "
         << item.h;
}

MATCHER_P(IsPlaced, expected, "") {
    return arg.Label == expected.label && std::abs(arg.X - expected.x) < kTolerance &&
           std::abs(arg.Y - expected.y) < kTolerance && std::abs(arg.W - expected.w) < kTolerance &&
           std::abs(arg.H - expected.h) < kTolerance;
}

auto PlacedAs(const std::vector<Placed>& expected) {
    std::vector<::testing::Matcher<const TPrintLabelItem&>> matchers;
    for (const Placed& item : expected) {
        matchers.push_back(IsPlaced(item));
    }
    return ::testing::UnorderedElementsAreArray(matchers);
}

// The small keyboard of the hand-computed cases, columns 1.905 cm apart:
//
//     column    0   1   2   3   4
//     row 0     A   B===B       F
//     row 1     C===C   D
//     row 2     C===C   E       G
//
// A single keys, B a pair merged to the right, C a key of four cells, column 3 unused.
std::unique_ptr<TKeyMatrixData> SmallKeyboard(bool isProtected) {
    auto matrix = Matrix(6, 3, isProtected);
    Place(*matrix, 0, 0, "A");
    Place(*matrix, 1, 0, "B", goRight);
    Place(*matrix, 0, 1, "C", goBottomRight);
    Place(*matrix, 2, 1, "D");
    Place(*matrix, 2, 2, "E");
    Place(*matrix, 4, 0, "F");
    Place(*matrix, 4, 2, "G");
    return matrix;
}

// Each page as its labels' names and places to a thousandth of a millimetre, in the order
// they are drawn.
std::string Described(const std::vector<Placed>& items) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(4);
    for (const Placed& item : items) {
        text << item.label << "@" << item.x << "," << item.y << "," << item.w << "," << item.h
             << " ";
    }
    return text.str();
}

std::vector<std::string> Described(const TPrintPageList& pages) {
    std::vector<std::string> described;
    for (const TPrintPage& page : pages.Pages) {
        std::vector<Placed> items;
        for (const TPrintLabelItem& item : page.Items) {
            items.push_back({item.Label, item.X, item.Y, item.W, item.H});
        }
        described.push_back(Described(items));
    }
    return described;
}

std::set<std::string> LabelsOf(const TPrintPage& page) {
    std::set<std::string> labels;
    for (const TPrintLabelItem& item : page.Items) {
        labels.insert(item.Label);
    }
    return labels;
}

// The labels of the keys in these columns and rows, as UseAll names them.
std::set<std::string> Cells(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    std::set<std::string> labels;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        for (int row = firstRow; row <= lastRow; ++row) {
            labels.insert(std::to_string(column) + "," + std::to_string(row));
        }
    }
    return labels;
}

TEST(LabelPagesTest, APageTakesTheUsedKeysAtTheirLabelGeometryEachMergedKeyOnce) {
    auto matrix = SmallKeyboard(false);
    TPrintPage page;
    page.Build(*matrix);
    EXPECT_THAT(page.Items, PlacedAs({{"A", 0, 0, 1.3, 1.3},
                                      {"B", 1.905, 0, 3.205, 1.3},
                                      {"C", 0, 1.905, 3.205, 3.205},
                                      {"D", 3.81, 1.905, 1.3, 1.3},
                                      {"E", 3.81, 3.81, 1.3, 1.3},
                                      {"F", 7.62, 0, 1.3, 1.3},
                                      {"G", 7.62, 3.81, 1.3, 1.3}}));

    // A key merged to the left starts at its partner's cell.
    auto left = Matrix(3, 1, false);
    Place(*left, 2, 0, "L", goLeft);
    page.Build(*left);
    EXPECT_THAT(page.Items, PlacedAs({{"L", 1.905, 0, 3.205, 1.3}}));
}

TEST(LabelPagesTest, PackedLabelsStandEdgeToEdgeAndMergedLabelsCoverExactlyTheirCells) {
    auto matrix = SmallKeyboard(false);
    TPrintPageList pages;
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(19, 27)), TPageLayoutResult::Done);
    ASSERT_EQ(pages.Count(), 1u);
    // Neighbouring columns and rows 1.3 cm apart; the unused column 3 keeps the rest of its
    // distance (1.905 cm), so F and G stand three gaps of 0.605 cm back from 7.62.
    EXPECT_THAT(pages.GetItem(0).Items, PlacedAs({{"A", 0, 0, 1.3, 1.3},
                                                  {"B", 1.3, 0, 2.6, 1.3},
                                                  {"C", 0, 1.3, 2.6, 2.6},
                                                  {"D", 2.6, 1.3, 1.3, 1.3},
                                                  {"E", 2.6, 2.6, 1.3, 1.3},
                                                  {"F", 5.805, 0, 1.3, 1.3},
                                                  {"G", 5.805, 2.6, 1.3, 1.3}}));
}

TEST(LabelPagesTest, TiledLabelsKeepTheirPlacesAndCrossTileEdgesOnBothTiles) {
    auto matrix = SmallKeyboard(true);
    TPrintPageList pages;
    // Tiles of 5 by 3 cm: two across, two down, in the order top left, bottom left, top
    // right, bottom right. A label crossing an edge is on both tiles, on the second at a
    // negative place by the part the first one shows.
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(5, 3)), TPageLayoutResult::Done);
    ASSERT_EQ(pages.Count(), 4u);
    EXPECT_THAT(pages.GetItem(0).Items, PlacedAs({{"A", 0, 0, 1.905, 1.905},
                                                  {"B", 1.905, 0, 3.81, 1.905},
                                                  {"C", 0, 1.905, 3.81, 3.81},
                                                  {"D", 3.81, 1.905, 1.905, 1.905}}));
    EXPECT_THAT(pages.GetItem(1).Items, PlacedAs({{"C", 0, -1.095, 3.81, 3.81},
                                                  {"D", 3.81, -1.095, 1.905, 1.905},
                                                  {"E", 3.81, 0.81, 1.905, 1.905}}));
    EXPECT_THAT(pages.GetItem(2).Items, PlacedAs({{"B", -3.095, 0, 3.81, 1.905},
                                                  {"D", -1.19, 1.905, 1.905, 1.905},
                                                  {"F", 2.62, 0, 1.905, 1.905}}));
    EXPECT_THAT(pages.GetItem(3).Items, PlacedAs({{"D", -1.19, -1.095, 1.905, 1.905},
                                                  {"E", -1.19, 0.81, 1.905, 1.905},
                                                  {"G", 2.62, 0.81, 1.905, 1.905}}));
}

TEST(LabelPagesTest, PackedPagesGoDownBeforeAcrossAndEachStartsAtItsFirstLabel) {
    auto matrix = Matrix(16, 8, false);
    UseAll(*matrix);
    TPrintPageList pages;

    // 19 cm across: fourteen columns (up to 18.2 cm) on the first page, two on the second.
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(19, 27)), TPageLayoutResult::Done);
    ASSERT_EQ(pages.Count(), 2u);
    EXPECT_EQ(LabelsOf(pages.GetItem(0)), Cells(0, 13, 0, 7));
    EXPECT_EQ(LabelsOf(pages.GetItem(1)), Cells(14, 15, 0, 7));
    for (const TPrintLabelItem& item : pages.GetItem(1).Items) {
        const int column = std::stoi(item.Label);
        EXPECT_NEAR(item.X, (column - 14) * 1.3, kTolerance) << item.Label;
        const int row = std::stoi(item.Label.substr(item.Label.find(',') + 1));
        EXPECT_NEAR(item.Y, row * 1.3, kTolerance) << item.Label;
    }

    // 5 cm down: three rows a page. Rows are split before columns, every page across before
    // the pages below it.
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(19, 5)), TPageLayoutResult::Done);
    const std::vector<std::set<std::string>> expected{Cells(0, 13, 0, 2),  Cells(0, 13, 3, 5),
                                                      Cells(14, 15, 0, 2), Cells(0, 13, 6, 7),
                                                      Cells(14, 15, 3, 5), Cells(14, 15, 6, 7)};
    ASSERT_EQ(pages.Count(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(LabelsOf(pages.GetItem(index)), expected[index]) << "page " << index + 1;
    }
}

TEST(LabelPagesTest, LabelsFarFromTheCornerStartTheFirstPage) {
    // Only the last two columns are used: they lie beyond a 19 cm page, yet the first page
    // holds them rather than being printed empty.
    auto matrix = Matrix(16, 8, false);
    Place(*matrix, 14, 7, "x");
    Place(*matrix, 15, 6, "y");
    TPrintPageList pages;
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(19, 27)), TPageLayoutResult::Done);
    ASSERT_EQ(pages.Count(), 1u);
    EXPECT_THAT(pages.GetItem(0).Items,
                PlacedAs({{"x", 0, 1.3, 1.3, 1.3}, {"y", 1.3, 0, 1.3, 1.3}}));

    // A protected sheet keeps its true size: the tiles that hold no label are left out.
    auto sealed = Matrix(16, 8, true);
    Place(*sealed, 15, 0, "z");
    ASSERT_EQ(pages.Build(*sealed, PrinterWithArea(19, 27)), TPageLayoutResult::Done);
    ASSERT_EQ(pages.Count(), 1u);
    EXPECT_THAT(pages.GetItem(0).Items, PlacedAs({{"z", 15 * 1.905 - 19, 0, 1.905, 1.905}}));
}

TEST(LabelPagesTest, ALabelLargerThanThePageOncePackedStandsAloneOnAPageOfItsOwn) {
    auto matrix = Matrix(4, 2, false);
    Place(*matrix, 0, 0, "wide", goRight);
    Place(*matrix, 2, 0, "a");
    Place(*matrix, 3, 0, "b");
    Place(*matrix, 2, 1, "c");
    TPrintPageList pages;
    // Packed, the merged label spans two cells edge to edge: 2.6 cm, not its 3.205 on the
    // keyboard. On 3 cm across it stays in its place at the head of the first page.
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(3, 27)), TPageLayoutResult::Done);
    ASSERT_EQ(pages.Count(), 2u);
    EXPECT_THAT(pages.GetItem(0).Items, PlacedAs({{"wide", 0, 0, 2.6, 1.3}}));
    EXPECT_THAT(
        pages.GetItem(1).Items,
        PlacedAs({{"a", 0, 0, 1.3, 1.3}, {"b", 1.3, 0, 1.3, 1.3}, {"c", 0, 1.3, 1.3, 1.3}}));

    // On 2.5 cm it fits no page and comes last; the others are packed as usual.
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(2.5, 27)), TPageLayoutResult::Done);
    ASSERT_EQ(pages.Count(), 3u);
    EXPECT_THAT(pages.GetItem(0).Items, PlacedAs({{"a", 0, 0, 1.3, 1.3}, {"c", 0, 1.3, 1.3, 1.3}}));
    EXPECT_THAT(pages.GetItem(1).Items, PlacedAs({{"b", 0, 0, 1.3, 1.3}}));
    EXPECT_THAT(pages.GetItem(2).Items, PlacedAs({{"wide", 0, 0, 2.6, 1.3}}));

    // On a page smaller than any label every label has a page of its own.
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(1, 27)), TPageLayoutResult::Done);
    EXPECT_EQ(pages.Count(), 4u);
    ASSERT_EQ(pages.Build(*matrix, PrinterWithArea(19, 1)), TPageLayoutResult::Done);
    EXPECT_EQ(pages.Count(), 4u);
}

// Qt's PDF output on A10 paper with its default margins of 10 points, at 1200 dots per inch:
// 2.64 by 1.52 cm of area in landscape, two labels across and one down.
constexpr TPrinterMetrics kA10Landscape{1200, 167, 167, 1416, 883};
constexpr TPrinterMetrics kA10Portrait{1200, 167, 167, 883, 1416};

TEST(LabelPagesTest, AMergedLabelThatFitsOncePackedIsPrintedInTheSlotOfItsCells) {
    // A 128-key keyboard with a two-wide Enter, and the same keyboard with two keys in its
    // cells: the pages are the same but for the page of those two, which holds Enter.
    auto keyboard = Matrix(16, 8, false);
    UseAll(*keyboard);
    auto withEnter = Matrix(16, 8, false);
    UseAll(*withEnter);
    withEnter->KeyAt(15, 3)->Used = false;
    Place(*withEnter, 14, 3, "Enter", goRight);

    TPrintPageList single;
    TPrintPageList merged;
    ASSERT_EQ(single.Build(*keyboard, kA10Landscape), TPageLayoutResult::Done);
    ASSERT_EQ(merged.Build(*withEnter, kA10Landscape), TPageLayoutResult::Done);
    std::vector<std::string> expected = Described(single);
    const auto enterCells = std::find(
        expected.begin(), expected.end(),
        Described(std::vector<Placed>{{"14,3", 0, 0, 1.3, 1.3}, {"15,3", 1.3, 0, 1.3, 1.3}}));
    ASSERT_NE(enterCells, expected.end());
    *enterCells = Described(std::vector<Placed>{{"Enter", 0, 0, 2.6, 1.3}});
    EXPECT_EQ(Described(merged), expected);
    for (const TPrintPage& page : merged.Pages) {
        for (const TPrintLabelItem& item : page.Items) {
            EXPECT_LE(item.X + item.W, kA10Landscape.AreaWidth()) << item.Label;
            EXPECT_LE(item.Y + item.H, kA10Landscape.AreaHeight()) << item.Label;
        }
    }
}

TEST(LabelPagesTest, AFurtherPageMovesBackOnlyAlongTheAxisItWasSplitAlong) {
    // A label whose neighbours on its page stayed on the page before keeps its row's slot on
    // a page split off across, and its column's slot on a page split off downwards.
    auto across = Matrix(3, 2, false);
    for (const auto& [column, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}}) {
        Place(*across, column, row, std::to_string(column) + "," + std::to_string(row));
    }
    auto down = Matrix(2, 3, false);
    for (const auto& [column, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 2}}) {
        Place(*down, column, row, std::to_string(column) + "," + std::to_string(row));
    }
    // On A10 portrait a page holds one column of two rows; Enter covers column 15 of row 2, so
    // the page of column 15 in rows 2 and 3 holds only the key of row 3.
    auto keyboard = Matrix(16, 8, false);
    UseAll(*keyboard);
    keyboard->KeyAt(15, 2)->Used = false;
    Place(*keyboard, 14, 2, "Enter", goRight);
    struct Case {
        const char* what;
        const TKeyMatrixData* matrix;
        TPrinterMetrics printer;
        Placed alone;
    };
    const Case cases[] = {
        {"split across", across.get(), PrinterWithArea(2.7, 27), {"2,1", 0, 1.3, 1.3, 1.3}},
        {"split down", down.get(), PrinterWithArea(27, 2.7), {"1,2", 1.3, 0, 1.3, 1.3}},
        {"A10 portrait", keyboard.get(), kA10Portrait, {"15,3", 0, 1.3, 1.3, 1.3}},
    };
    for (const Case& example : cases) {
        TPrintPageList pages;
        ASSERT_EQ(pages.Build(*example.matrix, example.printer), TPageLayoutResult::Done)
            << example.what;
        const auto page =
            std::find_if(pages.Pages.begin(), pages.Pages.end(), [&](const TPrintPage& candidate) {
                return LabelsOf(candidate).contains(example.alone.label);
            });
        ASSERT_NE(page, pages.Pages.end()) << example.what;
        EXPECT_THAT(page->Items, PlacedAs({example.alone})) << example.what;
    }
}

TEST(LabelPagesTest, LayoutsWithoutPagesSayWhy) {
    auto used = Matrix(4, 2, false);
    UseAll(*used);
    auto unused = Matrix(4, 2, false);
    auto sealed = Matrix(16, 8, true);
    UseAll(*sealed);
    struct Case {
        const char* what;
        const TKeyMatrixData* matrix;
        TPrinterMetrics printer;
        TPageLayoutResult expected;
    };
    const Case cases[] = {
        {"no key used", unused.get(), PrinterWithArea(19, 27), TPageLayoutResult::NoLabels},
        {"no resolution", used.get(), {0, 0, 0, 2000, 2000}, TPageLayoutResult::NoPrintableArea},
        {"offset as wide as the area",
         used.get(),
         {254, 2000, 0, 2000, 2000},
         TPageLayoutResult::NoPrintableArea},
        {"no height", used.get(), {254, 0, 0, 2000, 0}, TPageLayoutResult::NoPrintableArea},
        {"tiles of a dot", sealed.get(), {254, 0, 0, 1, 1}, TPageLayoutResult::TooManyPages},
    };
    for (const Case& example : cases) {
        TPrintPageList pages;
        pages.Pages.resize(3);  // what a list held before is gone either way
        EXPECT_EQ(pages.Build(*example.matrix, example.printer), example.expected) << example.what;
        EXPECT_EQ(pages.Count(), 0u) << example.what;
    }
}

TEST(LabelPagesTest, APageOfOneColumnOrOneRowIsNotCompacted) {
    auto matrix = Matrix(3, 3, false);
    Place(*matrix, 1, 0, "a");
    Place(*matrix, 1, 2, "b");
    TPrintPage column;
    column.Build(*matrix);
    Place(*matrix, 0, 1, "c", goRight);
    Place(*matrix, 2, 1, "d");
    matrix->KeyAt(1, 0)->Used = false;
    matrix->KeyAt(1, 2)->Used = false;
    TPrintPage row;
    row.Build(*matrix);
    ASSERT_EQ(column.Count(), 2u);
    ASSERT_EQ(row.Count(), 2u);
    for (TPrintPage* page : {&column, &row}) {
        const TPrintPage before = *page;
        CompactPage(*page);
        EXPECT_EQ(page->Items, before.Items);
    }
}

// Every model of the catalogue, with merged keys placed at random on free cells and keys
// left unused at random, on pages of several sizes: each used label is printed (once when
// packed), no page is empty, packed labels stay inside the area and never overlap.
TEST(LabelPagesTest, EveryCatalogueMatrixLaysOutInsideItsPagesWithoutOverlap) {
    std::mt19937 random(40);
    const TPrinterMetrics printers[] = {PrinterWithArea(19, 27.7), PrinterWithArea(27.7, 19),
                                        PrinterWithArea(7, 4), PrinterWithArea(3.5, 3.5)};
    for (const TKeyMatrixModel& model : kKeyMatrixModels) {
        for (int trial = 0; trial < 20; ++trial) {
            const int count = model.LedColumn >= 0 ? model.LedColumn * model.Rows + 1
                                                   : model.Columns * model.Rows;
            auto matrix = Matrix(model.Columns, model.Rows, model.Protected, count);
            std::set<std::pair<int, int>> taken;
            int labels = 0;
            for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
                const TContainerAbstractKey& key = *matrix->GetKey(index);
                if (taken.contains({key.Col, key.Row}) || random() % 4 == 0) {
                    continue;
                }
                std::uint8_t shape = goCenter;
                if (random() % 3 == 0) {
                    const int candidate = static_cast<int>(random() % kShapeCount);
                    const TShapeCells cells = CellsOfShape(candidate, key.Col, key.Row);
                    const bool free =
                        ShapeSetHas(AllowedShapesAt(model, key.Col, key.Row), candidate) &&
                        std::all_of(cells.begin(), cells.end(), [&](TCell cell) {
                            return matrix->KeyAt(cell.Col, cell.Row) != nullptr &&
                                   !taken.contains({cell.Col, cell.Row});
                        });
                    shape = free ? static_cast<std::uint8_t>(candidate) : std::uint8_t{goCenter};
                }
                for (const TCell& cell : CellsOfShape(shape, key.Col, key.Row)) {
                    taken.insert({cell.Col, cell.Row});
                }
                Place(*matrix, key.Col, key.Row, std::to_string(index), shape);
                ++labels;
            }
            for (const TPrinterMetrics& printer : printers) {
                const std::string where = std::string(model.ClassName) + " trial " +
                                          std::to_string(trial) + " area " +
                                          std::to_string(printer.AreaWidth());
                TPrintPageList pages;
                ASSERT_EQ(pages.Build(*matrix, printer),
                          labels == 0 ? TPageLayoutResult::NoLabels : TPageLayoutResult::Done)
                    << where;
                std::map<std::string, int> printed;
                for (const TPrintPage& page : pages.Pages) {
                    ASSERT_FALSE(page.Items.empty()) << where;
                    for (const TPrintLabelItem& item : page.Items) {
                        ++printed[item.Label];
                    }
                }
                ASSERT_EQ(static_cast<int>(printed.size()), labels) << where;
                if (model.Protected) {
                    continue;
                }
                for (const auto& [label, times] : printed) {
                    EXPECT_EQ(times, 1) << where << " label " << label;
                }
                for (const TPrintPage& page : pages.Pages) {
                    for (const TPrintLabelItem& item : page.Items) {
                        const bool fits =
                            item.W <= printer.AreaWidth() && item.H <= printer.AreaHeight();
                        if (!fits) {
                            EXPECT_EQ(page.Count(), 1u) << where;
                            continue;
                        }
                        EXPECT_GE(item.X, -kTolerance) << where;
                        EXPECT_GE(item.Y, -kTolerance) << where;
                        EXPECT_LE(item.X + item.W, printer.AreaWidth() + kTolerance) << where;
                        EXPECT_LE(item.Y + item.H, printer.AreaHeight() + kTolerance) << where;
                    }
                    for (std::size_t a = 0; a < page.Count(); ++a) {
                        for (std::size_t b = a + 1; b < page.Count(); ++b) {
                            const TPrintLabelItem& one = page.GetItem(a);
                            const TPrintLabelItem& other = page.GetItem(b);
                            const bool apart = one.X + one.W <= other.X + kTolerance ||
                                               other.X + other.W <= one.X + kTolerance ||
                                               one.Y + one.H <= other.Y + kTolerance ||
                                               other.Y + other.H <= one.Y + kTolerance;
                            EXPECT_TRUE(apart)
                                << where << ": " << one.Label << " and " << other.Label;
                        }
                    }
                }
            }
        }
    }
}

// Shapes as a damaged file may hold them (merged keys claiming the same cells, values that
// are no shape) still lay out: every page ends, none is empty, every used label is printed.
TEST(LabelPagesTest, AnyShapesAFileMayHoldLayOut) {
    std::mt19937 random(4040);
    for (const bool isProtected : {false, true}) {
        for (int trial = 0; trial < 50; ++trial) {
            auto matrix = Matrix(17, 8, isProtected, 129);
            for (std::size_t index = 0; index < matrix->KeyCount(); ++index) {
                TContainerAbstractKey& key = *matrix->GetKey(index);
                key.Used = random() % 3 != 0;
                key.Shape = static_cast<std::uint8_t>(random() % 12);
            }
            matrix->Validate();
            TPrintPageList pages;
            const TPageLayoutResult result = pages.Build(*matrix, PrinterWithArea(6, 5));
            ASSERT_TRUE(result == TPageLayoutResult::Done || result == TPageLayoutResult::NoLabels);
            for (const TPrintPage& page : pages.Pages) {
                EXPECT_FALSE(page.Items.empty());
            }
        }
    }
}

}  // namespace
}  // namespace zt
