// Reading whole images back: malformed images of every kind are refused as a whole, and a
// refused image changes nothing in the project.

#include <gtest/gtest.h>

#include <functional>

#include "compilers/abstractcompiler.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptDataBatch.h"
#include "model/ErrorManager.h"
#include "model/checksums.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "model/zeptModules.h"
#include "model/zeptProjectData.h"
#include "sequenceHelpers.h"

namespace zt {
namespace {

using namespace zt::testing;

// Layer blocks of one key (slot 0): click A on layer 0, click B on layer 1.
const TBytes kLayer0 = {0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x1C, 0xF0, 0x1C, 0x00};
const TBytes kLayer1 = {0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x32, 0xF0, 0x32, 0x00};

TBytes Link(const std::vector<TZEPTDataEntry>& entries) {
    TZEPTDataBatch batch;
    for (const TZEPTDataEntry& entry : entries) {
        batch.Add(entry.ModuleType, entry.ModuleNumber, entry.BlockIndex, entry.Data);
    }
    TErrorManager errors;
    TAbstractCompiler compiler;
    compiler.Errors = &errors;
    return batch.Link(compiler);
}

// 78 bytes: header (0-17), module 6/1 (18-29), its block table (30-55: count, layer 0's entry
// at 32, layer 1's at 44), layer 0's block (56-66), layer 1's block (67-77).
TBytes GoodImage() {
    return Link({{6, 1, 0, 0, kLayer0}, {6, 1, 1, 0, kLayer1}});
}

void Reseal(TBytes& image) {
    image[15] = Crc8(0xFF, std::span(image).first(15));
}

struct MalformedCase {
    const char* name;
    std::function<void(TBytes&)> damage;
    TImageResult expected;
};

TEST(Vant2DeCompilerImageTest, AGoodImageFillsTheKeyMatrix) {
    TVANT2_PS2_KBD32ProjectData data;
    ASSERT_EQ(DecompileVant2Image(VANT2_PS_DeCompiler(), GoodImage(), data),
              TImageResult::Decompiled);
    const TContainerAbstractKey& key = *data.KeyMatrix()->GetKey(0);
    EXPECT_EQ(ElementsOf(key.Layers[0].Down), (ElementList{Click(kKeyA)}));
    EXPECT_EQ(ElementsOf(key.Layers[1].Down), (ElementList{Click(kKeyB)}));
    EXPECT_EQ(key.Caption, "A");
}

TEST(Vant2DeCompilerImageTest, MalformedImagesAreRefusedAndChangeNothing) {
    const std::vector<MalformedCase> cases = {
        {"shorter than 32 bytes", [](TBytes& i) { i.resize(31); }, TImageResult::NoConfiguration},
        {"header checksum wrong", [](TBytes& i) { i[15] ^= 1; }, TImageResult::NoConfiguration},
        {"firmware header", [](TBytes& i) { i[12] = 1; Reseal(i); },
         TImageResult::NoConfiguration},
        {"cut short of its size", [](TBytes& i) { i.pop_back(); }, TImageResult::Damaged},
        {"size below the module table", [](TBytes& i) { i[6] = 17; Reseal(i); },
         TImageResult::Damaged},
        {"module count past the image", [](TBytes& i) { i[16] = i[17] = 9; },
         TImageResult::Damaged},
        {"module counts that differ", [](TBytes& i) { i[16] = 2; }, TImageResult::Damaged},
        {"block table past the image", [](TBytes& i) { i[22] = 200; }, TImageResult::Damaged},
        {"block count past the image", [](TBytes& i) { i[30] = i[31] = 9; },
         TImageResult::Damaged},
        {"block offset past the image", [](TBytes& i) { i[51] = 0x80; }, TImageResult::Damaged},
        {"block length past the image", [](TBytes& i) { i[52] = 12; }, TImageResult::Damaged},
        {"a block index twice", [](TBytes& i) { i[47] = 0; }, TImageResult::Damaged},
        {"slot count past the block", [](TBytes& i) { i[67] = 5; }, TImageResult::Damaged},
        {"slot offset past the block", [](TBytes& i) { i[69] = 11; }, TImageResult::Damaged},
        {"record length past the block", [](TBytes& i) { i[73] = 9; }, TImageResult::Damaged},
    };
    for (const MalformedCase& c : cases) {
        TBytes image = GoodImage();
        ASSERT_EQ(image.size(), 78u);
        c.damage(image);
        TVANT2_PS2_KBD32ProjectData data;
        EXPECT_EQ(DecompileVant2Image(VANT2_PS_DeCompiler(), image, data), c.expected) << c.name;
        // Layer 0's block is good in every case but the first ones: it must not be taken alone.
        EXPECT_TRUE(data.KeyMatrix()->GetKey(0)->IsEmpty()) << c.name;
    }
}

TEST(Vant2DeCompilerImageTest, EntriesOfOtherKindsOrWithAFlagAreLeftOut) {
    const std::vector<MalformedCase> cases = {
        {"block with a flag", [](TBytes& i) { i[46] = 1; }, TImageResult::Decompiled},
        {"entry of another kind", [](TBytes& i) { i[44] = 3; }, TImageResult::Decompiled},
    };
    for (const MalformedCase& c : cases) {
        TBytes image = GoodImage();
        c.damage(image);
        TVANT2_PS2_KBD32ProjectData data;
        EXPECT_EQ(DecompileVant2Image(VANT2_PS_DeCompiler(), image, data), c.expected) << c.name;
        const TContainerAbstractKey& key = *data.KeyMatrix()->GetKey(0);
        EXPECT_FALSE(key.Layers[0].IsEmpty()) << c.name;
        EXPECT_TRUE(key.Layers[1].IsEmpty()) << c.name;
    }
}

TEST(Vant2DeCompilerImageTest, SharedCellNumbersGrowTheFirstKeyIntoItsNeighbours) {
    // Slots 0 and 8 of a 4 x 8 matrix are the cells (0,0) and (1,0).
    TBytes block = {0x09, 0x00};
    for (int slot = 0; slot < 9; ++slot) {
        block.push_back(slot == 0 || slot == 8 ? 20 : 0);
        block.push_back(0);
    }
    for (const std::uint8_t byte : {0x00, 0x01, 0x03, 0x1C, 0xF0, 0x1C, 0x00}) {
        block.push_back(byte);
    }
    TVANT2_PS2_KBD32ProjectData data;
    ASSERT_EQ(DecompileVant2Image(VANT2_PS_DeCompiler(), Link({{6, 1, 0, 0, block}}), data),
              TImageResult::Decompiled);
    const TKeyMatrixData& matrix = *data.KeyMatrix();
    EXPECT_EQ(matrix.GetKey(0)->Shape, goRight);
    EXPECT_EQ(matrix.GetKey(0)->Caption, "") << "a merged key's record gives no caption";
    EXPECT_TRUE(matrix.GetKey(8)->IsEmpty());

    // The same record at slot 2, the cell (0,2), is no cell of a key that starts at (0,0).
    block[2 + 2 * 8] = 0;
    block[2 + 2 * 2] = 20;
    TVANT2_PS2_KBD32ProjectData lied;
    EXPECT_EQ(DecompileVant2Image(VANT2_PS_DeCompiler(), Link({{6, 1, 0, 0, block}}), lied),
              TImageResult::Damaged);
    EXPECT_TRUE(lied.KeyMatrix()->GetKey(0)->IsEmpty());
}

// A layer block with one record, click A with cell number 1, that the given slots lead to;
// count slots in the table.
TBytes MergedKeyBlock(std::size_t count, const std::vector<std::size_t>& slots) {
    TBytes block(2 + 2 * count, 0);
    block[0] = static_cast<std::uint8_t>(count);
    const auto record = static_cast<std::uint8_t>(block.size());
    for (const std::size_t slot : slots) {
        block[2 + 2 * slot] = record;
    }
    block.insert(block.end(), {0x00, 0x01, 0x03, 0x1C, 0xF0, 0x1C, 0x00});
    return block;
}

struct SlotLayoutCase {
    const char* name;
    std::size_t count;
    std::vector<std::size_t> slots;  // the first is the slot whose key holds the record
    TKeyShape shape;
};

// Every image laid out by the slot rule of the layer block is read, whatever the direction:
// a merged key's record stands at its own slot and at the next slot when it spans a further
// row, one column on when it spans a further column, and one column and one slot on for both.
// A key that points up from the bottom row thus leads from the top cell of the next column,
// and one that points left from the last column from slots past the matrix. Where the layout
// cannot tell the direction (left from right inside the matrix), the key reaches right or down.
TEST(Vant2DeCompilerImageTest, MergedKeysLaidOutByTheSlotRuleAreReadInEveryDirection) {
    // A 4 x 8 matrix: the key of column c and row r is slot 8c + r; 32 keys.
    const std::vector<SlotLayoutCase> cases = {
        {"right", 9, {0, 8}, goRight},
        {"down", 2, {0, 1}, goBottom},
        {"right and down", 10, {0, 1, 8, 9}, goBottomRight},
        {"left inside the matrix reads as right", 17, {8, 16}, goRight},
        {"up inside the matrix reads as down", 5, {3, 4}, goBottom},
        {"up from the bottom row", 9, {7, 8}, goTop},
        {"up and right from the bottom row", 17, {7, 8, 15, 16}, goTopRight},
        {"left from the last column", 33, {24, 32}, goLeft},
        {"left and down from the last column", 34, {24, 25, 32, 33}, goBottomLeft},
        {"up and left from the last cell", 41, {31, 32, 39, 40}, goTopLeft},
        {"up from the last cell", 33, {31, 32}, goTop},
    };
    for (const SlotLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TVANT2_PS2_KBD32ProjectData data;
        ASSERT_EQ(DecompileVant2Image(VANT2_PS_DeCompiler(),
                                      Link({{6, 1, 0, 0, MergedKeyBlock(c.count, c.slots)}}), data),
                  TImageResult::Decompiled);
        const TKeyMatrixData& matrix = *data.KeyMatrix();
        const std::size_t anchor = c.slots.front();
        EXPECT_EQ(matrix.GetKey(anchor)->Shape, c.shape);
        EXPECT_EQ(ElementsOf(matrix.GetKey(anchor)->Layers[0].Down), (ElementList{Click(kKeyA)}));
        for (std::size_t slot = 0; slot < matrix.KeyCount(); ++slot) {
            EXPECT_EQ(matrix.GetKey(slot)->IsEmpty(), slot != anchor) << "slot " << slot;
        }
    }
}

::testing::AssertionResult AddMatrixModule(TZEPTAbstractProjectData& data, std::int32_t type,
                                           std::int32_t cols) {
    auto matrix = std::make_unique<TKeyMatrixData>(&data.ContentManager());
    matrix->SetSize(cols, 8);
    matrix->ModuleType = type;
    if (data.AddModule(std::move(matrix)) == nullptr) {
        return ::testing::AssertionFailure() << "the data set took no module of type " << type;
    }
    return ::testing::AssertionSuccess();
}

TEST(Vant2DeCompilerImageTest, ZeptModulesMustBeTheDevicesModules) {
    const TBytes image = Link({{16, 1, 0, 0, kLayer0}});
    const std::array<std::uint8_t, 8> codes = {16, 0, 0, 0, 0, 0, 0, 0};

    TZEPT_PS2_ProjectData other;
    ASSERT_TRUE(AddMatrixModule(other, 10, 8));
    EXPECT_EQ(DecompileZeptImage(VANT2_PS_DeCompiler(), image, other, codes),
              TImageResult::ModulesDiffer);
    EXPECT_TRUE(dynamic_cast<TKeyMatrixData*>(other.GetModule(0))->GetKey(0)->IsEmpty());

    TZEPT_PS2_ProjectData same;
    ASSERT_TRUE(AddMatrixModule(same, 16, 4));
    EXPECT_EQ(DecompileZeptImage(VANT2_PS_DeCompiler(), image, same, codes),
              TImageResult::Decompiled);
    EXPECT_EQ(ElementsOf(dynamic_cast<TKeyMatrixData*>(same.GetModule(0))->GetKey(0)->Layers[0].Down),
              (ElementList{Click(kKeyA)}));
}

TEST(Vant2DeCompilerImageTest, ZeptImageModulesAreFoundByDevicePosition) {
    // An unknown module at position 1 holds no project data; the matrix at position 2 is the
    // project's first module and the image's module number 2.
    const TBytes image = Link({{16, 2, 1, 0, kLayer1}, {16, 1, 0, 0, kLayer0}});
    const std::array<std::uint8_t, 8> codes = {99, 16, 0, 0, 0, 0, 0, 0};
    TZEPT_PS2_ProjectData data;
    ASSERT_TRUE(AddMatrixModule(data, 16, 4));
    ASSERT_EQ(DecompileZeptImage(VANT2_PS_DeCompiler(), image, data, codes),
              TImageResult::Decompiled);
    const TContainerAbstractKey& key = *dynamic_cast<TKeyMatrixData*>(data.GetModule(0))->GetKey(0);
    EXPECT_TRUE(key.Layers[0].IsEmpty());
    EXPECT_EQ(ElementsOf(key.Layers[1].Down), (ElementList{Click(kKeyB)}));
}

TEST(Vant2DeCompilerImageTest, AZeptModuleAfterAnEmptyPositionKeepsItsPosition) {
    // Positions 1 and 3 are empty: the matrix at position 4 is the image's module number 4.
    const TBytes image = Link({{16, 4, 0, 0, kLayer0}});
    const std::array<std::uint8_t, 8> codes = {0, 20, 0, 16, 0, 0, 0, 0};
    TZEPT_PS2_ProjectData data;
    auto reader = std::make_unique<TMSRData>(&data.ContentManager());
    reader->ModuleType = kModuleTypeReader;
    ASSERT_NE(data.AddModule(std::move(reader)), nullptr);
    ASSERT_TRUE(AddMatrixModule(data, 16, 4));
    ASSERT_EQ(DecompileZeptImage(VANT2_PS_DeCompiler(), image, data, codes),
              TImageResult::Decompiled);
    EXPECT_EQ(
        ElementsOf(dynamic_cast<TKeyMatrixData*>(data.GetModule(1))->GetKey(0)->Layers[0].Down),
        (ElementList{Click(kKeyA)}));
}

}  // namespace
}  // namespace zt
