/*
 * Compiles each part of a project into blocks and collects the non-empty ones in a batch under
 * their module type and number, then links the batch into the image. Every run resets the compiler
 * first, and each part's encoding check runs just before that part is compiled. Key matrices give
 * one block per layer; readers, fingerprint and touch-memory parts give one block each.
 */
#include "compilers/zeptImageAssembly.h"

#include <algorithm>

#include "compilers/compile_checks_encoding.h"
#include "compilers/zeptCompiler.h"
#include "compilers/zeptDataBatch.h"
#include "model/ErrorManager.h"
#include "model/dataValidation.h"
#include "model/projectData.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

// Clamps the project's layer count into the supported range, so a count of 0 compiles
// kMinLayerCount layers.
int LayersToCompile(std::int32_t layerCount) {
    return std::clamp(layerCount, kMinLayerCount, kMaxLayerCount);
}

// Empty blocks are left out, so a part with nothing to send gets no entry in its module's block
// table.
void AddIfNotEmpty(TZEPTDataBatch& batch, std::uint8_t type, std::uint8_t number,
                   std::uint8_t index, TBytes block) {
    if (!block.empty()) {
        batch.Add(type, number, index, std::move(block));
    }
}

// One block per layer, with the layer number as the block index.
void AddLayerBlocks(TZEPT_Abstract_Compiler& compiler, const TKeyMatrixData& matrix, int layers,
                    std::uint8_t type, std::uint8_t number, TZEPTDataBatch& batch) {
    for (int layer = 0; layer < layers; ++layer) {
        AddIfNotEmpty(batch, type, number, static_cast<std::uint8_t>(layer),
                      compiler.CompileKeyMatrixLayer(matrix, layer));
    }
}

}  // namespace

TBytes CompileVant2Image(TZEPT_Abstract_Compiler& compiler, const TVANT2ProjectData& data,
                         TErrorManager& errors) {
    TZEPTDataBatch batch;
    compiler.Reset();
    compiler.Errors = &errors;
    const TEncodingCapabilities& encoding = compiler.Encoding();
    if (const TKeyMatrixData* matrix = data.KeyMatrix()) {
        const int layers = LayersToCompile(data.LayerCount());
        // The layer check is set up before references are scanned and layers compiled, and its
        // findings are reported only after every layer is done.
        compiler.InitLayerCheck(errors, layers);
        CheckKeyMatrixEncoding(errors, *matrix, layers, encoding);
        ReportLayersBeyondCount(errors, *matrix, layers);
        // Layer references are scanned before any layer is compiled.
        compiler.ScanLayerReferences(*matrix);
        AddLayerBlocks(compiler, *matrix, layers, zept::kVant2ModuleType,
                       zept::kVant2KeyMatrixModule, batch);
        compiler.ReportLayerChecks();
    }
    if (const TMSRData* reader = data.MSR()) {
        CheckReaderEncoding(errors, *reader, encoding);
        AddIfNotEmpty(batch, zept::kVant2ModuleType, zept::kVant2ReaderModule, 0,
                      compiler.CompileVant2MSR(*reader));
    }
    if (const TKYNData* kyn = data.KYN()) {
        CheckKynEncoding(errors, *kyn, encoding, kVant2MaxUsers);
        AddIfNotEmpty(batch, zept::kVant2ModuleType, zept::kVant2FingerprintModule, 0,
                      compiler.CompileKYNUsers(*kyn));
    }
    if (const TTouchData* touch = data.Touch()) {
        CheckTouchEncoding(errors, *touch, encoding, kVant2MaxUsers);
        AddIfNotEmpty(batch, zept::kVant2ModuleType, zept::kVant2TouchModule, 0,
                      compiler.CompileTouchUsers(*touch));
    }
    return batch.Link(compiler);
}

// Modules are compiled in their project order; the fingerprint block, kept apart from the modules,
// comes last.
TBytes CompileZeptImage(TZEPT_Abstract_Compiler& compiler, const TZEPTAbstractProjectData& data,
                        TErrorManager& errors, std::uint8_t fingerprintModuleType,
                        std::span<const std::uint8_t> moduleNumbers) {
    TZEPTDataBatch batch;
    compiler.Reset();
    const int layers = LayersToCompile(data.LayerCount());
    compiler.InitLayerCheck(errors, layers);
    // Modular keyboards get no layer messages at all.
    for (std::size_t i = 0; i < data.ModuleCount(); ++i) {
        const TAbstractRootData& module = *data.GetModule(i);
        const auto type = static_cast<std::uint8_t>(module.ModuleType);
        // A module's number comes from moduleNumbers when that list reaches its index, else its
        // 1-based position: with no list, the third module is number 3.
        const auto number =
            i < moduleNumbers.size() ? moduleNumbers[i] : static_cast<std::uint8_t>(i + 1);
        // Modules that are neither a key matrix nor a reader add no block.
        if (const auto* matrix = dynamic_cast<const TKeyMatrixData*>(&module)) {
            CheckKeyMatrixEncoding(errors, *matrix, layers, compiler.Encoding());
            compiler.ScanLayerReferences(*matrix);
            AddLayerBlocks(compiler, *matrix, layers, type, number, batch);
        } else if (const auto* reader = dynamic_cast<const TMSRData*>(&module)) {
            CheckReaderEncoding(errors, *reader, compiler.Encoding());
            AddIfNotEmpty(batch, type, number, 0, compiler.CompileZeptMSR(*reader));
        }
    }
    // The fingerprint block goes under the caller's module type with a fixed module number, after
    // every module's blocks.
    if (const TKYNData* kyn = data.KYN()) {
        CheckKynEncoding(errors, *kyn, compiler.Encoding(), kZeptMaxKynUsers);
        AddIfNotEmpty(batch, fingerprintModuleType, zept::kZeptFingerprintModuleNumber, 0,
                      compiler.CompileZeptKYNUsers(*kyn));
    }
    return batch.Link(compiler);
}

}  // namespace zt
