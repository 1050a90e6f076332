/*
 * Checks TKeyMatrixData, the grid of keys. SetSize and SetSizeCount lay the keys out column by
 * column, and each key records its Col, Row and Position. KeyAt finds a key by cell and GetKey by
 * list index. Assign carries keys between matrices of different sizes by cell, sizes are held to
 * limits, the content manager reaches every key, and ClearKeys empties them all. NameCells
 * captions each key with CellName of its cell, such as "1,1", so the tests can see where a key
 * ended up.
 */
#include "model/dataKeyMatrix.h"

#include <gtest/gtest.h>

#include <string>

#include "cell_names.h"
#include "model/ContentManagement.h"
#include "model/datatemplate.h"

namespace zt {
namespace {

using testing::CellName;
using testing::NameCells;

// The list index is col * rows + row: in this 3 x 4 matrix, column 2, row 1 is index 9.
TEST(KeyMatrixTest, KeysAreStoredColumnByColumn) {
    TKeyMatrixData matrix;
    matrix.SetSize(3, 4);
    ASSERT_EQ(matrix.KeyCount(), 12u);
    for (std::int32_t col = 0; col < 3; ++col) {
        for (std::int32_t row = 0; row < 4; ++row) {
            const TContainerAbstractKey* key = matrix.KeyAt(col, row);
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key, matrix.GetKey(static_cast<std::size_t>(col * 4 + row)));
            EXPECT_EQ(key->Col, col);
            EXPECT_EQ(key->Row, row);
            EXPECT_EQ(key->Position, col * 4 + row);
        }
    }
}

// A count of 65 fills eight columns of 8 and leaves one key, at row 0, in the ninth column. So (8,
// 0) is index 64, while (8, 1) and (8, 7) do not exist. Negative coordinates find nothing.
TEST(KeyMatrixTest, KeyAtGivesNothingOutsideTheMatrixOrPastTheShortLastColumn) {
    TKeyMatrixData matrix;
    matrix.SetSizeCount(9, 8, 65);
    ASSERT_EQ(matrix.KeyCount(), 65u);
    struct Case {
        std::int32_t col, row;
        bool found;
    };
    const Case cases[] = {
        {0, 0, true},  {8, 0, true},  {7, 7, true},   {8, 1, false},
        {8, 7, false}, {0, 8, false},  // index 8 exists, but the row does not
        {2, 9, false}, {9, 0, false}, {-1, 0, false}, {0, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matrix.KeyAt(c.col, c.row) != nullptr, c.found) << CellName(c.col, c.row);
    }
}

// The target keeps its own size. Each of its cells takes the caption of the same cell in the
// source, or an empty caption where the source has no such cell, so the old caption at (0, 0) is
// always replaced. Label settings are copied, Protected is not, and Position follows the target's
// own list order.
TEST(KeyMatrixTest, AssignCarriesKeysByCellBetweenSizes) {
    struct Case {
        std::int32_t fromCols, fromRows, toCols, toRows;
    };
    const Case cases[] = {
        {4, 8, 12, 7},  // 32 keys to 84: row 7 has no counterpart
        {12, 8, 8, 8},  // 96 keys to 64: columns 8..11 are dropped
        {8, 8, 16, 8},  // 64 keys to 128
        {17, 8, 4, 8},
    };
    for (const Case& c : cases) {
        const std::string size =
            CellName(c.fromCols, c.fromRows) + " to " + CellName(c.toCols, c.toRows);
        TKeyMatrixData source;
        source.SetSize(c.fromCols, c.fromRows);
        NameCells(source);
        source.LabelRadius = 10;
        source.LabelScale = 20;
        source.LabelThickness = 3;
        source.LabelReserved = 0x01020304;
        source.Protected = true;
        TKeyMatrixData target;
        target.SetSize(c.toCols, c.toRows);
        target.GetKey(0)->Caption = "old";
        target.Assign(source);

        EXPECT_EQ(target.Cols, c.toCols) << size;
        EXPECT_EQ(target.Rows, c.toRows) << size;
        EXPECT_FALSE(target.Protected) << size;
        EXPECT_EQ(target.LabelRadius, 10) << size;
        EXPECT_EQ(target.LabelScale, 20) << size;
        EXPECT_EQ(target.LabelThickness, 3) << size;
        EXPECT_EQ(target.LabelReserved, 0x01020304u) << size;
        for (std::size_t i = 0; i < target.KeyCount(); ++i) {
            const TContainerAbstractKey& key = *target.GetKey(i);
            const bool inSource = key.Col < c.fromCols && key.Row < c.fromRows;
            EXPECT_EQ(key.Caption, inSource ? CellName(key.Col, key.Row) : "")
                << size << " at " << CellName(key.Col, key.Row);
            EXPECT_EQ(key.Position, static_cast<std::int32_t>(i)) << size;
        }
    }
}

// A root part of another class, used to show that a matrix ignores it.
class OtherPart final : public TAbstractRootData {
public:
    using TAbstractRootData::TAbstractRootData;
};

// Neither another class nor the matrix itself changes anything. The caption at (1, 1) is kept, and
// LabelRadius keeps its default of 50.
TEST(KeyMatrixTest, AssignFromAnotherPartOrItselfChangesNothing) {
    TKeyMatrixData matrix;
    matrix.SetSize(2, 2);
    NameCells(matrix);
    matrix.Assign(OtherPart());
    matrix.Assign(matrix);
    EXPECT_EQ(matrix.KeyAt(1, 1)->Caption, "1,1");
    EXPECT_EQ(matrix.LabelRadius, 50);
}

// A negative column count gives no keys. A count above cols * rows is cut to 32. A width of 100000
// is held to kMaxSide.
TEST(KeyMatrixTest, SizesAreHeldToWhatADeviceCanHave) {
    TKeyMatrixData matrix;
    matrix.SetSize(-3, 8);
    EXPECT_EQ(matrix.KeyCount(), 0u);
    EXPECT_EQ(matrix.KeyAt(0, 0), nullptr);
    matrix.SetSizeCount(4, 8, 1000);
    EXPECT_EQ(matrix.KeyCount(), 32u);
    matrix.SetSize(100000, 2);
    EXPECT_EQ(matrix.Cols, TKeyMatrixData::kMaxSide);
}

// The matrix is made through the class function, as any root part would be. The manager given at
// creation reaches keys that SetSize adds later, down to their layer sequences.
TEST(KeyMatrixTest, IsCreatedThroughItsClassWithTheContentManagerForEveryKey) {
    const RootDataClass matrixClass = &CreateRootData<TKeyMatrixData>;
    const TAbstractContentManager* manager = &AsciiContentManager();
    const auto part = matrixClass(manager);
    auto& matrix = dynamic_cast<TKeyMatrixData&>(*part);
    matrix.SetSize(2, 1);
    EXPECT_EQ(matrix.ContentManager(), manager);
    EXPECT_EQ(matrix.GetKey(1)->Layers[3].Up.ContentManager, manager);
}

// ClearKeys empties every key, including the step type set here, and also clears the captions.
TEST(KeyMatrixTest, ClearKeysEmptiesEveryKey) {
    TKeyMatrixData matrix;
    matrix.SetSize(2, 2);
    NameCells(matrix);
    matrix.KeyAt(1, 0)->KeyType = kKeyTypeStepDown;
    matrix.ClearKeys();
    for (std::size_t i = 0; i < matrix.KeyCount(); ++i) {
        EXPECT_TRUE(matrix.GetKey(i)->IsEmpty());
        EXPECT_TRUE(matrix.GetKey(i)->Caption.empty());
    }
}

}  // namespace
}  // namespace zt
