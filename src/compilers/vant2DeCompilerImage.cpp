#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "compilers/vant2DeCompiler.h"
#include "compilers/vant2DeCompilerBlocks.h"
#include "compilers/zeptCompilerDefs.h"
#include "compilers/zeptModuleCodes.h"
#include "model/projectData.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

// Block indices 0 up to this value are layer blocks; ReadLayerBlocks skips any higher index.
constexpr std::uint8_t kMaxLayerBlock = kLayerCount - 1;

// Reads the layer blocks (block index = layer) of one key matrix into plans.
TImageResult ReadLayerBlocks(const TAbstractVANT2Decompiler& decoder, const TImageModule& module,
                             TKeyMatrixData& matrix,
                             std::vector<std::pair<TKeyMatrixData*, TLayerBlockPlans>>& plans) {
    // The entry is added before any block is read, so a failed read leaves a partial plan behind;
    // it is dropped unapplied because the caller returns before Apply.
    auto& [target, layers] = plans.emplace_back(&matrix, TLayerBlockPlans{});
    for (const TImageBlock& block : module.Blocks) {
        if (block.Index > kMaxLayerBlock) {
            continue;
        }
        // Each layer block gets its own plan in block order, so two blocks with the same index
        // give two plans for one layer.
        TLayerBlockPlan& plan = layers.emplace_back();
        const TImageResult result = ReadLayerBlock(decoder, block.Data, block.Index, *target, plan);
        if (result != TImageResult::Decompiled) {
            return result;
        }
    }
    return TImageResult::Decompiled;
}

// Returns the block with index 0 wherever it stands in the module, or null when there is none.
const TImageBlock* FirstBlock(const TImageModule& module) {
    for (const TImageBlock& block : module.Blocks) {
        if (block.Index == 0) {
            return &block;
        }
    }
    return nullptr;
}

// Everything an image says about the parts of one data set, read before anything is changed.
struct DataSetPlan {
    std::vector<std::pair<TKeyMatrixData*, TLayerBlockPlans>> Layers;
    std::vector<std::pair<TMSRData*, TReaderPlan>> Readers;
    std::optional<std::pair<TTouchData*, TTouchPlan>> Touch;

    // Runs only after every module has been read; no step here reports a failure.
    void Apply() {
        for (auto& [matrix, plans] : Layers) {
            ApplyLayerBlocks(plans, *matrix);
        }
        for (auto& [reader, plan] : Readers) {
            ApplyReader(plan, *reader);
        }
        if (Touch) {
            ApplyTouch(Touch->second, *Touch->first);
        }
    }
};

TImageResult ReadVant2Module(const TAbstractVANT2Decompiler& decoder, const TImageModule& module,
                             const TVANT2ProjectData& data, DataSetPlan& plan) {
    if (module.Type != zept::kVant2ModuleType) {
        return TImageResult::Decompiled;
    }
    // The key matrix is handled before FirstBlock because it needs all of its layer blocks, not
    // only block 0.
    if (module.Number == zept::kVant2KeyMatrixModule && data.KeyMatrix() != nullptr) {
        return ReadLayerBlocks(decoder, module, *data.KeyMatrix(), plan.Layers);
    }
    // A reader or touch module without block 0 leaves its part untouched.
    const TImageBlock* block = FirstBlock(module);
    if (block == nullptr) {
        return TImageResult::Decompiled;
    }
    if (module.Number == zept::kVant2ReaderModule && data.MSR() != nullptr) {
        auto& [reader, readerPlan] = plan.Readers.emplace_back(data.MSR(), TReaderPlan{});
        return ReadVant2ReaderBlock(decoder, block->Data, readerPlan);
    }
    if (module.Number == zept::kVant2TouchModule && data.Touch() != nullptr) {
        plan.Touch.emplace(data.Touch(), TTouchPlan{});
        return ReadTouchBlock(decoder, block->Data, plan.Touch->second);
    }
    // The fingerprint block is not read back: the users live in the module itself.
    return TImageResult::Decompiled;
}

// The data set's module at each device position 1..8, or nothing. The device's known modules
// must be the data set's modules in order.
std::optional<std::array<TAbstractRootData*, kZeptModulePositions + 1>> MapDevicePositions(
    const TZEPTAbstractProjectData& data, std::span<const std::uint8_t> codes) {
    // Slot 0 is never filled, so a position 1..8 indexes the array directly; positions without a
    // known module stay null.
    std::array<TAbstractRootData*, kZeptModulePositions + 1> byPosition{};
    std::size_t next = 0;
    for (const TZeptDeviceModule& device : ZeptDeviceModules(codes)) {
        if (!device.Known) {
            continue;
        }
        // next advances only on known device modules, so the k-th known module must be the data
        // set's module k. For example, with an unknown module at position 1 and a known one at
        // position 3, data set module 0 must carry position 3's code and lands in byPosition[3].
        TAbstractRootData* module = data.GetModule(next++);
        if (module == nullptr || module->ModuleType != device.Code) {
            return std::nullopt;
        }
        byPosition[device.Position] = module;
    }
    return byPosition;
}

}  // namespace

TImageResult DecompileVant2Image(const TAbstractVANT2Decompiler& decoder,
                                 std::span<const std::uint8_t> image, TVANT2ProjectData& data) {
    std::vector<TImageModule> modules;
    const TImageResult read = ReadLinkedImage(image, modules);
    if (read != TImageResult::Decompiled) {
        return read;
    }
    DataSetPlan plan;
    for (const TImageModule& module : modules) {
        const TImageResult result = ReadVant2Module(decoder, module, data, plan);
        if (result != TImageResult::Decompiled) {
            return result;
        }
    }
    plan.Apply();
    data.Validate();
    return TImageResult::Decompiled;
}

TImageResult DecompileZeptImage(const TAbstractVANT2Decompiler& decoder,
                                std::span<const std::uint8_t> image, TZEPTAbstractProjectData& data,
                                std::span<const std::uint8_t> deviceModuleCodes) {
    std::vector<TImageModule> modules;
    const TImageResult read = ReadLinkedImage(image, modules);
    if (read != TImageResult::Decompiled) {
        return read;
    }
    // The image numbers a module by its device position, which is also its place in a data
    // set matched against the device before the upload.
    const auto byPosition = MapDevicePositions(data, deviceModuleCodes);
    if (!byPosition) {
        return TImageResult::ModulesDiffer;
    }
    DataSetPlan plan;
    for (const TImageModule& module : modules) {
        // Module numbers outside the device positions are skipped.
        if (module.Number < 1 || module.Number > kZeptModulePositions) {
            continue;
        }
        TAbstractRootData* target = (*byPosition)[module.Number];
        // A mismatch here is skipped, unlike a mismatch in MapDevicePositions, which fails the
        // whole image.
        if (target == nullptr || target->ModuleType != module.Type) {
            continue;
        }
        TImageResult result = TImageResult::Decompiled;
        if (auto* matrix = dynamic_cast<TKeyMatrixData*>(target)) {
            result = ReadLayerBlocks(decoder, module, *matrix, plan.Layers);
        } else if (auto* reader = dynamic_cast<TMSRData*>(target)) {
            if (const TImageBlock* block = FirstBlock(module)) {
                auto& [part, readerPlan] = plan.Readers.emplace_back(reader, TReaderPlan{});
                result = ReadZeptReaderBlock(decoder, block->Data, *part, readerPlan);
            }
        }
        if (result != TImageResult::Decompiled) {
            return result;
        }
    }
    plan.Apply();
    data.Validate();
    return TImageResult::Decompiled;
}

}  // namespace zt
