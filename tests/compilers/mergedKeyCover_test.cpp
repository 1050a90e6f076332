// A cell covered by a merged key sends the merged key, on both device generations: the key the
// user sees in the cell is the key the cell sends, whatever the cell's own key still holds. On
// the merged key's empty layers the cell sends its own key, and reading the image back keeps it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/sharedstrings.h"
#include "compilers/abstractcompiler.h"
#include "compilers/vantCompiler.h"
#include "compilers/vantImage.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptImageAssembly.h"
#include "compilers/zeptImageReader.h"
#include "imageHelpers.h"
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

// The module code of a 32-key matrix.
constexpr std::uint8_t kModule32Keys = 16;

// A keyboard of each second-generation family with four layers, new as a download makes it:
// its key matrix and, for a modular keyboard, the module codes the device reports.
struct Keyboard {
    const char* name;
    std::unique_ptr<TAbstractRootDataList> (*create)();
    TKeyMatrixData& (*matrix)(TAbstractRootDataList&);
    std::vector<std::uint8_t> deviceModuleCodes;
};

const Keyboard kKeyboards[] = {
    {"VANT-II",
     [] {
         auto data = std::make_unique<TVANT2_PS2_KBD32ProjectData>();
         data->PS2()->LayerCount = kLayerCount;
         return std::unique_ptr<TAbstractRootDataList>(std::move(data));
     },
     [](TAbstractRootDataList& data) -> TKeyMatrixData& {
         return *dynamic_cast<TVANT2ProjectData&>(data).KeyMatrix();
     },
     {}},
    {"modular",
     [] {
         auto data = std::make_unique<TZEPT_PS2_ProjectData>();
         data->PS2()->LayerCount = kLayerCount;
         auto matrix = std::make_unique<TKeyMatrixData>(&data->ContentManager());
         matrix->SetSize(4, 8);
         matrix->ModuleType = kModule32Keys;
         data->AddModule(std::move(matrix));
         return std::unique_ptr<TAbstractRootDataList>(std::move(data));
     },
     [](TAbstractRootDataList& data) -> TKeyMatrixData& {
         return dynamic_cast<TKeyMatrixData&>(
             *dynamic_cast<TZEPTAbstractProjectData&>(data).GetModule(0));
     },
     {kModule32Keys, 0, 0, 0, 0, 0, 0, 0}},
};

// The image of a second-generation keyboard, read back as Device > Download reads it, compiles
// to the same image: a cell under a merged key keeps what it sends on the merged key's empty
// layers, key-up part, flags and Caps action included, and a layer key keeps its type, which
// its records carry only on those layers.
TEST_F(MergedKeyCoverTest, SecondGenerationImageReadBackCompilesToTheSameImage) {
    struct Case {
        const char* name;
        std::uint8_t shape;
        int mergedLayer;
        int coveredLayer;
        std::int32_t coveredType;
    };
    const Case cases[] = {
        {"pair", goRight, 0, 1, kKeyTypeMacro},
        {"vertical pair", goBottom, 0, 1, kKeyTypeMacro},
        {"quad", goBottomRight, 0, 1, kKeyTypeMacro},
        {"pair over cells that send on layer 0", goRight, 1, 0, kKeyTypeMacro},
        {"shift to layer 0 under a pair", goRight, 0, 1, kKeyTypeShiftLayer0},
        {"shift to layer 1 under a pair", goRight, 0, 1, kKeyTypeShiftLayer0 + 1},
        {"shift to layer 2 under a pair", goRight, 0, 1, kKeyTypeShiftLayer0 + 2},
        {"shift to layer 3 under a pair", goRight, 0, 1, kKeyTypeShiftLayer0 + 3},
        {"lock layer 0 under a pair", goRight, 0, 1, kKeyTypeLockLayer0},
        {"lock layer 1 under a pair", goRight, 0, 1, kKeyTypeLockLayer0 + 1},
        {"lock layer 2 under a vertical pair", goBottom, 0, 1, kKeyTypeLockLayer0 + 2},
        {"lock layer 3 under a pair", goRight, 0, 1, kKeyTypeLockLayer0 + 3},
        {"step layer up under a quad", goBottomRight, 0, 1, kKeyTypeStepUp},
        {"step layer down under a pair", goRight, 0, 1, kKeyTypeStepDown},
        {"free access under a pair", goRight, 0, 1, kKeyTypeFreeAccess},
        {"lock layer 1 under a pair on layer 1", goRight, 1, 0, kKeyTypeLockLayer0 + 1},
    };
    for (const Keyboard& keyboard : kKeyboards) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(keyboard.name) + ": " + c.name);
            const auto data = keyboard.create();
            TKeyMatrixData& matrix = keyboard.matrix(*data);
            TContainerAbstractKey& merged = *matrix.KeyAt(0, 0);
            merged.Shape = c.shape;
            Fill(merged.Layers[static_cast<std::size_t>(c.mergedLayer)].Down, {Click(kKeyA)});
            for (const TContainerAbstractKey* covered : matrix.CoveredKeys(merged)) {
                TContainerAbstractKey& cell = *matrix.KeyAt(covered->Col, covered->Row);
                cell.KeyType = c.coveredType;
                TKeyLayer& layer = cell.Layers[static_cast<std::size_t>(c.coveredLayer)];
                Fill(layer.Down, {Down(kKeyB)});
                Fill(layer.Up, {Up(kKeyB)});
                layer.AutoRepeat = true;
                layer.Click = KeyClick::Middle;
                layer.AccessLevel = 2;
                layer.CapsAction = LockAction::ForceOn;
            }
            TErrorManager errors;
            const TBytes image = CompileImage(Encoding::PS2, *data, errors);
            ASSERT_EQ(errors.ErrorCount(), 0);

            const auto readBack = keyboard.create();
            ASSERT_EQ(DecompileImage(Encoding::PS2, image, *readBack, keyboard.deviceModuleCodes),
                      TImageResult::Decompiled);
            for (const TContainerAbstractKey* covered : matrix.CoveredKeys(merged)) {
                EXPECT_EQ(keyboard.matrix(*readBack).KeyAt(covered->Col, covered->Row)->KeyType,
                          c.coveredType);
            }
            EXPECT_EQ(Hex(CompileImage(Encoding::PS2, *readBack, errors)), Hex(image));
        }
    }
}

// An image can hold a merged key whose cell another merged key covers: a pair at (0,0) sent on
// layer 0 over (1,0), and a pair at (1,0) sent on layer 1, where the first has nothing, over
// (2,0), which sends its own key on layer 0. Read back, the second pair goes back to one cell
// and (2,0) is a key of its own again, so that nothing the keyboard sends hides under a key
// that is hidden itself.
TEST_F(MergedKeyCoverTest, AMergedKeyReadBackOnACellOfAnotherGoesBackToOneCell) {
    TVANT2_PS2_KBD32ProjectData data;
    data.PS2()->LayerCount = 2;
    TKeyMatrixData& matrix = *data.KeyMatrix();
    matrix.KeyAt(0, 0)->Shape = goRight;
    Fill(matrix.KeyAt(0, 0)->Layers[0].Down, {Click(kKeyA)});
    matrix.KeyAt(1, 0)->Shape = goRight;
    Fill(matrix.KeyAt(1, 0)->Layers[1].Down, {Click(kKeyB)});
    Fill(matrix.KeyAt(2, 0)->Layers[0].Down, {Click(kKeyEnter)});
    TErrorManager errors;
    const TBytes image = CompileImage(Encoding::PS2, data, errors);
    ASSERT_EQ(errors.ErrorCount(), 0);

    TVANT2_PS2_KBD32ProjectData readBack;
    ASSERT_EQ(DecompileImage(Encoding::PS2, image, readBack, {}), TImageResult::Decompiled);
    const TKeyMatrixData& back = *readBack.KeyMatrix();
    EXPECT_EQ(back.KeyAt(0, 0)->Shape, goRight);
    EXPECT_EQ(ElementsOf(back.KeyAt(0, 0)->Layers[0].Down), ElementList{Click(kKeyA)});
    EXPECT_EQ(back.KeyAt(1, 0)->Shape, goCenter);
    EXPECT_EQ(ElementsOf(back.KeyAt(1, 0)->Layers[1].Down), ElementList{Click(kKeyB)});
    EXPECT_EQ(back.KeyAt(2, 0)->Shape, goCenter);
    EXPECT_EQ(ElementsOf(back.KeyAt(2, 0)->Layers[0].Down), ElementList{Click(kKeyEnter)});
}

}  // namespace
}  // namespace zt
