/*
 * Builds the program's registry of module kinds from kZEPTModuleKinds and turns a kind into a new
 * data part. RegisterZEPTModules fills the function-local registry that ZEPTModules returns, once,
 * and each TAbstractZEPTModule keeps a reference to its entry in that static table. Lookups by
 * index or type id read the registry. CreateData builds a key matrix, reader or power module
 * placeholder from the entry and stamps it with the type id.
 */
#include "model/zeptModules.h"

#include <string>

#include "base/languages.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"

namespace zt {

bool IsDataOfKind(const TAbstractRootData& part, const TZEPTModuleKindInfo& kind) {
    switch (kind.Data) {
        case TModuleDataKind::KeyMatrix:
            return dynamic_cast<const TKeyMatrixData*>(&part) != nullptr;
        case TModuleDataKind::Reader:
            return dynamic_cast<const TMSRData*>(&part) != nullptr;
        case TModuleDataKind::PowerModule:
            return dynamic_cast<const TPWREmptyData*>(&part) != nullptr;
    }
    // Reached only for a data kind value outside the enumeration.
    return false;
}

TAbstractZEPTModule::TAbstractZEPTModule(const TZEPTModuleKindInfo& kind, std::string displayName)
    : ModuleTypeId(kind.Id),
      DisplayName(std::move(displayName)),
      ModuleFamily(kind.Family),
      kind_(kind) {}

std::unique_ptr<TAbstractRootData> TAbstractZEPTModule::CreateData(
    const TAbstractContentManager* contentManager) const {
    std::unique_ptr<TAbstractRootData> part;
    switch (kind_.Data) {
        case TModuleDataKind::KeyMatrix: {
            auto matrix = std::make_unique<TKeyMatrixData>(contentManager);
            matrix->SetSize(kind_.Cols, kind_.Rows);
            matrix->Protected = kind_.Protected;
            part = std::move(matrix);
            break;
        }
        case TModuleDataKind::Reader:
            part = std::make_unique<TMSRData>(contentManager);
            break;
        case TModuleDataKind::PowerModule:
            part = std::make_unique<TPWREmptyData>(contentManager);
            break;
    }
    // A data kind outside the enumeration leaves part null, and null is returned with no type id
    // set.
    if (part != nullptr) {
        part->ModuleType = ModuleTypeId;
    }
    return part;
}

const TAbstractZEPTModule* TZEPTModuleManager::GetModule(std::size_t index) const {
    return index < kinds_.size() ? kinds_[index].get() : nullptr;
}

const TAbstractZEPTModule* TZEPTModuleManager::FindByType(std::int32_t typeId) const {
    for (const auto& kind : kinds_) {
        if (kind->ModuleTypeId == typeId) {
            return kind.get();
        }
    }
    return nullptr;
}

TZEPTModuleManager& ZEPTModules() {
    static TZEPTModuleManager modules;
    return modules;
}

void RegisterZEPTModules() {
    TZEPTModuleManager& modules = ZEPTModules();
    // A second call finds the kinds already present and returns, so no kind is added twice.
    if (modules.Count() != 0) {
        return;
    }
    for (const TZEPTModuleKindInfo& kind : kZEPTModuleKinds) {
        std::string name(kind.English);
        // A kind with an empty Russian name, such as the power module (id 41), keeps its English
        // name as the display name.
        if (!kind.Russian.empty()) {
            name = Text(RegisterText(std::string(kind.English), std::string(kind.Russian)));
        }
        modules.Add(std::make_unique<TAbstractZEPTModule>(kind, std::move(name)));
    }
}

}  // namespace zt
