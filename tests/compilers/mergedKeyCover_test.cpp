// A cell covered by a merged key sends the merged key, on both device generations: the key the
// user sees in the cell is the key the cell sends, whatever the cell's own key still holds.

#include <gtest/gtest.h>

#include "base/sharedstrings.h"
#include "compilers/abstractcompiler.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantImage.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "compilers/zeptImageReader.h"
#include "model/ErrorManager.h"
#include "model/keyshapes.h"
#include "model/projectDataSets.h"
#include "sequenceHelpers.h"

namespace zt {
namespace {

using namespace zt::testing;

// In a 4 x 8 matrix, the key at (0,0) reaches to the right over (1,0), list index 8, whose own
// key still holds content: on layer 0 a macro too long for any record (an error, were it
// compiled) and on layer 1, where the merged key has nothing, a click of B.
constexpr std::size_t kMergedIndex = 0;
constexpr std::size_t kCoveredIndex = 8;

void PrepareMatrix(TKeyMatrixData& matrix) {
    TContainerAbstractKey& merged = *matrix.GetKey(kMergedIndex);
    merged.Shape = goRight;
    Fill(merged.Layers[0].Down, {Click(kKeyA)});
    TContainerAbstractKey& covered = *matrix.GetKey(kCoveredIndex);
    Fill(covered.Layers[0].Down, ElementList(100, Click(kKeyA)));
    Fill(covered.Layers[1].Down, {Click(kKeyB)});
}

// The covered key's own content on layer 0 is not compiled, so nothing is said about it there.
void ExpectNoMessageOfTheCoveredKeyOnLayer0(const TErrorManager& errors,
                                            const TKeyMatrixData& matrix) {
    EXPECT_EQ(errors.ErrorCount(), 0);
    for (std::size_t i = 0; i < errors.Count(); ++i) {
        const std::string& text = errors.GetItem(i).Text;
        EXPECT_NE(text.rfind(KeyPrefix(*matrix.GetKey(kCoveredIndex), 0), 0), 0u) << text;
    }
}

class MergedKeyCoverTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterCompilerTexts();
    }
};

TEST_F(MergedKeyCoverTest, FirstGenerationCoveredSlotHoldsTheMergedKeysRecord) {
    TVANTKBD32ProjectData data;
    data.PS2()->LayerCount = 2;
    PrepareMatrix(*data.KeyMatrix());
    TErrorManager errors;
    const TBytes image = CompileVantImage(VANT_PS_Compiler(), data, errors);
    ExpectNoMessageOfTheCoveredKeyOnLayer0(errors, *data.KeyMatrix());

    const auto view = vant::ReadVantImage(image);
    ASSERT_TRUE(view.has_value());
    const TBytes clickA{0x1C, 0xF0, 0x1C};
    const TBytes clickB{0x32, 0xF0, 0x32};
    const auto bytes = [](std::span<const std::uint8_t> part) {
        return TBytes(part.begin(), part.end());
    };
    EXPECT_EQ(bytes(view->Key(0, kMergedIndex).First), clickA);
    EXPECT_EQ(bytes(view->Key(0, kCoveredIndex).First), clickA);
    EXPECT_EQ(bytes(view->Key(1, kCoveredIndex).First), clickB);
    EXPECT_TRUE(view->Key(1, kMergedIndex).First.empty());
}

TEST_F(MergedKeyCoverTest, SecondGenerationCoveredSlotLeadsToTheMergedKeysRecord) {
    TVANT2_PS2_KBD32ProjectData data;
    data.PS2()->LayerCount = 2;
    PrepareMatrix(*data.KeyMatrix());
    TErrorManager errors;
    TZEPT_PS2_Compiler compiler;
    const TBytes image = CompileVant2Image(compiler, data, errors);
    ExpectNoMessageOfTheCoveredKeyOnLayer0(errors, *data.KeyMatrix());

    std::vector<TImageModule> modules;
    ASSERT_EQ(ReadLinkedImage(image, modules), TImageResult::Decompiled);
    ASSERT_FALSE(modules.empty());
    ASSERT_EQ(modules[0].Blocks.size(), 2u);
    const auto slot = [](std::span<const std::uint8_t> block, std::size_t index) {
        return block[2 + 2 * index] | (block[3 + 2 * index] << 8);
    };
    // Layer 0: both cells lead to one record, the merged key's, with its cell number.
    const std::span<const std::uint8_t> layer0 = modules[0].Blocks[0].Data;
    ASSERT_EQ(layer0[0], kCoveredIndex + 1);
    EXPECT_EQ(slot(layer0, kCoveredIndex), slot(layer0, kMergedIndex));
    EXPECT_EQ(layer0[slot(layer0, kMergedIndex) + 1], 1);
    // Layer 1: the merged key has nothing there, so the cell sends its own key.
    const std::span<const std::uint8_t> layer1 = modules[0].Blocks[1].Data;
    ASSERT_EQ(layer1[0], kCoveredIndex + 1);
    EXPECT_EQ(slot(layer1, kMergedIndex), 0);
    const std::size_t record = slot(layer1, kCoveredIndex);
    EXPECT_EQ(TBytes(layer1.begin() + static_cast<std::ptrdiff_t>(record),
                     layer1.begin() + static_cast<std::ptrdiff_t>(record) + 7),
              (TBytes{0x00, 0x00, 0x03, 0x32, 0xF0, 0x32, 0x00}));
}

}  // namespace
}  // namespace zt
