// The key matrix models and the controllers that bind them to key matrix data.

#include <gtest/gtest.h>

#include <string>

#include "key_fixture.h"
#include "model/dataInterfaces.h"

namespace zt::testing {
namespace {

// Sets bit n for each shape number n. For example, {0, 2} gives 1 | 4 = 5.
constexpr TKeyShapeSet Shapes(std::initializer_list<int> shapes) {
    TKeyShapeSet set = 0;
    for (int shape : shapes) {
        set = static_cast<TKeyShapeSet>(set | (1u << shape));
    }
    return set;
}

// One model's expectations: grid size, key count, whether the data ends up protected, the class of
// its key primitives, the body size in pixels, and the top-left corner of the first cell.
struct ModelCase {
    const char* name;
    int columns;
    int rows;
    int keys;
    bool sealed;
    const char* keyClass;
    int bodyWidth;
    int bodyHeight;
    int x0;
    int y0;
};

// The protected check runs first and the first match wins. Anything that matches neither check
// counts as general.
const char* KeyClassOf(const TAbstractKeyPrimitive& key) {
    if (dynamic_cast<const TProtectedKeyPrimitive*>(&key) != nullptr) {
        return "protected";
    }
    if (dynamic_cast<const TGeneralLedKeyPrimitive*>(&key) != nullptr) {
        return "led";
    }
    return "general";
}

TEST(KeyMatrixModelsTest, EveryModelBuildsItsGridOnItsBody) {
    const ModelCase cases[] = {
        {"TVZEPT32_KeyMatrix_Protected", 4, 8, 32, true, "protected", 280, 590, 10, 32},
        {"TVZEPT64_KeyMatrix_Protected", 8, 8, 64, true, "protected", 544, 590, 10, 32},
        {"TVZEPT96_KeyMatrix_Protected", 12, 8, 96, true, "protected", 808, 590, 10, 32},
        {"TVZEPT128_KeyMatrix_Protected", 16, 8, 128, true, "protected", 1072, 590, 10, 32},
        {"TVZEPT32_KeyMatrix", 4, 8, 32, false, "general", 280, 590, 10, 32},
        {"TVZEPT64_KeyMatrix", 8, 8, 64, false, "general", 544, 590, 10, 32},
        {"TVZEPT84_KeyMatrix", 12, 7, 84, false, "general", 808, 590, 10, 32},
        {"TVZEPT96_KeyMatrix", 12, 8, 96, false, "general", 808, 590, 10, 32},
        {"TVZEPT128_KeyMatrix", 16, 8, 128, false, "general", 1072, 590, 10, 32},
        {"TVANT_LED_128_KeyMatrix", 17, 8, 129, false, "led", 1138, 590, 10, 32},
        {"TVANT_LED_064_KeyMatrix", 9, 8, 65, false, "led", 610, 590, 10, 32},
        {"TQEL105_KeyMatrix", 15, 7, 105, false, "general", 1034, 564, 22, 74},
        {"TQEL128_KeyMatrix", 16, 8, 128, true, "protected", 1100, 630, 22, 74},
    };
    // The table must have exactly one row per entry in kKeyMatrixModels, so adding a model without
    // adding a row fails here.
    ASSERT_EQ(std::size(cases), kKeyMatrixModels.size());
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TKeyMatrixModel* model = FindKeyMatrixModel(c.name);
        ASSERT_NE(model, nullptr);
        // Each case builds its own services, project and data, so nothing carries over from one
        // model to the next.
        PictureServices services;
        TestProject project(services.context);
        TKeyMatrixData data;
        data.SetSizeCount(c.columns, c.rows, c.keys);
        auto& matrix = AddKeyMatrixController(project, nullptr, &data, *model);

        EXPECT_EQ(matrix.Columns, c.columns);
        EXPECT_EQ(matrix.Rows, c.rows);
        EXPECT_EQ(matrix.KeyList.Count(), static_cast<std::size_t>(c.keys));
        EXPECT_EQ(data.Protected, c.sealed);
        EXPECT_TRUE(matrix.Primitive()->IsModule);
        EXPECT_EQ(matrix.Primitive()->Width(), c.bodyWidth);
        EXPECT_EQ(matrix.Primitive()->Height(), c.bodyHeight);

        const int lastColumn = c.columns - 1;
        const int lastRow = c.rows - 1;
        const TAbstractKeyPrimitive& first = *matrix.KeyList.GetItem(0);
        EXPECT_STREQ(KeyClassOf(first), c.keyClass);
        EXPECT_EQ(first.GetCellRect(), (TRect{c.x0, c.y0, c.x0 + 66, c.y0 + 66}));
        EXPECT_FALSE(first.Used());
        EXPECT_EQ(first.AllowedShapes, Shapes({0, 2, 4, 5, 6, 7, 8}));
        // The last full cell: the last row of the last column that has every row.
        const int fullColumn = c.keys % c.rows == 0 ? lastColumn : lastColumn - 1;
        const auto* corner =
            static_cast<TAbstractKeyPrimitive*>(matrix.FindPrimitiveAtCell(fullColumn, lastRow));
        ASSERT_NE(corner, nullptr);
        // Cells are 66 pixels apart, so for example column 15 starts at x0 + 990.
        EXPECT_EQ(corner->GetCellRect().Left, c.x0 + fullColumn * 66);
        EXPECT_FALSE(ShapeSetHas(corner->AllowedShapes, goBottom));
        EXPECT_FALSE(ShapeSetHas(corner->AllowedShapes, goRight));
        EXPECT_TRUE(ShapeSetHas(corner->AllowedShapes, goTopLeft));

        const TContainerAbstractKey& key = *data.KeyAt(fullColumn, lastRow);
        // Label positions step 1.905 per column and per row in every model. Only the label width
        // and tall height depend on whether the model is sealed.
        EXPECT_DOUBLE_EQ(key.LabelLeft, fullColumn * 1.905);
        EXPECT_DOUBLE_EQ(key.LabelTop, lastRow * 1.905);
        EXPECT_DOUBLE_EQ(key.LabelWidth, c.sealed ? 1.905 : 1.3);
        EXPECT_DOUBLE_EQ(key.LabelHeightTall, c.sealed ? 3.81 : 3.205);
    }
}

// In the 17-column model, column 16 allows only a single key. Column 15 loses the right pair into
// column 16 but keeps the left pair.
TEST(KeyMatrixModelsTest, LedColumnsTakeSingleKeysOnly) {
    const TKeyMatrixModel& led = *FindKeyMatrixModel("TVANT_LED_128_KeyMatrix");
    EXPECT_EQ(AllowedShapesAt(led, 16, 0), Shapes({goCenter}));
    EXPECT_FALSE(ShapeSetHas(AllowedShapesAt(led, 15, 3), goRight));
    EXPECT_TRUE(ShapeSetHas(AllowedShapesAt(led, 15, 3), goLeft));
    const TKeyMatrixModel& small = *FindKeyMatrixModel("TVANT_LED_064_KeyMatrix");
    EXPECT_EQ(AllowedShapesAt(small, 8, 0), Shapes({goCenter}));
    EXPECT_FALSE(ShapeSetHas(AllowedShapesAt(small, 7, 2), goRight));
}

// Module lookup uses columns, rows and protection. The unprotected 17 by 8 grid is not found this
// way, although a model of that size exists by name.
TEST(KeyMatrixModelsTest, ModulesFindTheirModels) {
    EXPECT_EQ(FindModuleKeyMatrixModel(12, 7, false)->ClassName, "TVZEPT84_KeyMatrix");
    EXPECT_EQ(FindModuleKeyMatrixModel(4, 8, true)->ClassName, "TVZEPT32_KeyMatrix_Protected");
    EXPECT_EQ(FindModuleKeyMatrixModel(17, 8, false), nullptr);
    EXPECT_EQ(FindKeyMatrixModel("TNoSuchMatrix"), nullptr);
}

class MatrixDropTest : public KeyMatrixTest {};

// The fixture's default model is 4 columns by 8 rows, so column 4 and row 8 are the first
// positions outside it.
TEST_F(MatrixDropTest, KeyDataIsPlacedOnlyWhereItFits) {
    PlaceKey(1, 1, "A");
    TContainerAbstractKey single;
    TContainerAbstractKey pair;
    pair.Shape = goRight;
    TContainerAbstractKey badShape;
    // Shape 200 is in no allowed set, so CanDrop refuses it even on a free cell.
    badShape.Shape = 200;
    struct Case {
        const char* name;
        int column;
        int row;
        const TAbstractDataContainer* data;
        bool fits;
    };
    const Case cases[] = {
        {"a free cell", 0, 0, &single, true},
        {"a cell holding a key", 1, 1, &single, false},
        {"a pair whose second cell holds a key", 0, 1, &pair, false},
        {"a pair reaching past the last column", 3, 0, &pair, false},
        {"a free pair", 2, 1, &pair, true},
        {"a cell outside the matrix", 4, 0, &single, false},
        {"a negative cell", -1, 0, &single, false},
        {"a row below the matrix", 0, 8, &single, false},
        {"a shape that is none", 0, 0, &badShape, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matrix().CanDrop(c.column, c.row, *c.data), c.fits);
    }
    // A drop without asking never writes past the matrix into another column's key.
    matrix().DropData(false, 0, 8, single);
    matrix().DropData(false, -1, 3, single);
    EXPECT_EQ(Keys(), "A@1,1");
}

TEST_F(MatrixDropTest, ShiftingReAnchorsAKeyWithinItsOwnCells) {
    TContainerAbstractKey key;
    key.Col = 1;
    key.Row = 1;
    key.Shape = goRight;
    // A shift of (0, 1) leaves this key as it is. A shift of (5, 0) re-anchors it to column 2 with
    // shape goLeft, so it still spans columns 1 and 2.
    matrix().ShiftData(key, 0, 1);
    EXPECT_EQ(key.Shape, goRight);
    EXPECT_EQ(key.Col, 1);
    matrix().ShiftData(key, 5, 0);
    EXPECT_EQ(key.Shape, goLeft);
    EXPECT_EQ(key.Col, 2);
    EXPECT_EQ(key.Row, 1);
}

class LedMatrixTest : public KeyMatrixTest {
  protected:
    LedMatrixTest() : KeyMatrixTest("TVANT_LED_064_KeyMatrix") {}
};

// This model has 9 columns and 65 keys, so column 8 holds only row 0. A key in column 7 may pair
// downward but not into column 8.
TEST_F(LedMatrixTest, TheShortLastColumnHasKeysOnlyWhereTheDataHas) {
    TContainerAbstractKey single;
    EXPECT_EQ(matrix().FindPrimitiveAtCell(8, 1), nullptr);
    EXPECT_TRUE(matrix().CanDrop(8, 0, single));
    EXPECT_FALSE(matrix().CanDrop(8, 1, single));
    PlaceKey(7, 0, "A");
    EXPECT_FALSE(KeyAt(7, 0).CanApplyShape(7, 0, goRight));
    EXPECT_TRUE(KeyAt(7, 0).CanApplyShape(7, 0, goBottom));
}

class QelMatrixTest : public KeyMatrixTest {
  protected:
    QelMatrixTest() : KeyMatrixTest("TQEL105_KeyMatrix") {}
};

// A right pair at (2, 2) covers (3, 2). After the reload, that cell stays used in the data and its
// primitive stays hidden. The key without content at (5, 5) does not show up in Keys.
TEST_F(QelMatrixTest, ReloadingShowsTheDataAfreshAndKeepsCoveredCells) {
    PlaceKey(2, 2, "A", goRight);
    KeyAt(5, 5).SetUsed(true);  // a key made at an empty position, without content
    matrix().UpdateFromData();
    EXPECT_EQ(Keys(), "A@2,2/2");
    EXPECT_TRUE(data.KeyAt(3, 2)->Used);
    EXPECT_FALSE(KeyAt(3, 2).Visible());
    TContainerAbstractKey single;
    EXPECT_FALSE(matrix().CanDrop(3, 2, single));
}

// In contrast to the QEL model above, this model's reload keeps the contentless key, which Keys
// shows with an empty caption.
TEST_F(MatrixDropTest, VzeptReloadKeepsKeysMadeAtEmptyPositions) {
    KeyAt(2, 2).SetUsed(true);
    matrix().UpdateFromData();
    EXPECT_EQ(Keys(), "@2,2");
}

// Data of a class other than key matrix data gives no keys and a body with no child primitives.
TEST(KeyMatrixModelsTest, DataThatIsNoMatrixLeavesOnlyTheBody) {
    PictureServices services;
    TestProject project(services.context);
    TPS2_Interface_Data other;
    auto& matrix = AddKeyMatrixController(project, nullptr, &other,
                                          *FindKeyMatrixModel("TVZEPT64_KeyMatrix"));
    EXPECT_EQ(matrix.KeyList.Count(), 0u);
    EXPECT_EQ(matrix.Primitive()->Children().Count(), 0u);
}

}  // namespace
}  // namespace zt::testing
