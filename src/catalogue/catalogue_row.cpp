/*
 * Builds the catalogue's project infos from table rows. TCatalogueRow copies its family and model
 * from the spec, plus either the alias target or the data class and memory override. It creates
 * projects through the project class that its binding names, looked up on each call.
 * TEmpty_ProjectInfo carries a link instead and hands a new-project request to the project class
 * list's detection from the device.
 */
#include "catalogue/catalogue_row.h"

#include "catalogue/project_classes.h"

namespace zt {
namespace {

// The model id of the "Detect connected device" rows, as their family code.
constexpr std::int32_t kDetectModel = -1;

}  // namespace

TCatalogueRow::TCatalogueRow(UiServices& ui, Pump& pump, const TRowSpec& spec,
                             const TProjectClassList& projectClasses)
    : TProjectInfo(ui, pump), spec_(spec), projectClasses_(projectClasses) {
    Family = spec.binding->family;
    Model = spec.model;
    // An alias returns early, so its MemorySizeOverride and DataClass keep their defaults and
    // CreateProjectData gives none.
    if (spec.kind == TRowKind::Alias) {
        IsAlias = true;
        AliasFamily = spec.aliasFamily;
        AliasModel = spec.aliasModel;
        return;
    }
    MemorySizeOverride = spec.memorySizeOverride;
    DataClass = spec.dataClass;
}

TAbstractProject* TCatalogueRow::CreateProject(const TAbstractRootDataList* data) {
    if (IsAlias) {
        return nullptr;
    }
    // The class is looked up on every call, so a class added after the row was made is used. Until
    // it is added, the row returns no project.
    const TProjectClassList::ProjectClass* create =
        projectClasses_.Find(spec_.binding->projectClass);
    return create != nullptr ? (*create)(*this, data) : nullptr;
}

TAbstractProject* TCatalogueRow::CreateNewProject() {
    return CreateProject(nullptr);
}

TAbstractProject* TCatalogueRow::CreateProjectFromData(const TAbstractRootDataList& data) {
    return CreateProject(&data);
}

std::unique_ptr<TAbstractRootDataList> TCatalogueRow::CreateProjectData() {
    return DataClass != nullptr ? DataClass() : nullptr;
}

bool TCatalogueRow::HasFeature(int kind) const {
    // Feature kind 0 means none, so asking for kind 0 answers false even when the binding's
    // feature is 0.
    return !IsAlias && kind != 0 && kind == spec_.binding->feature;
}

TZEPT_Custom_ProjectInfo::TZEPT_Custom_ProjectInfo(UiServices& ui, Pump& pump, const TRowSpec& spec,
                                                   const TProjectClassList& projectClasses)
    : TCatalogueRow(ui, pump, spec, projectClasses),
      ModuleFamily(spec.modular.moduleFamily),
      ModuleKind(spec.modular.moduleKind) {}

TEmpty_ProjectInfo::TEmpty_ProjectInfo(UiServices& ui, Pump& pump, TAbstractLinkLayer& link,
                                       const TProjectClassList& projectClasses)
    : TProjectInfo(ui, pump), projectClasses_(projectClasses) {
    Family = family::kDetect;
    Model = kDetectModel;
    // The row keeps only a pointer to the link, which must outlive it.
    LinkLayer = &link;
}

TAbstractProject* TEmpty_ProjectInfo::CreateNewProject() {
    // The search's outcome is not passed back: this row always returns none, and the caller gets
    // no project from it.
    projectClasses_.NewProjectFromDevice(*LinkLayer);
    return nullptr;
}

TAbstractProject* TEmpty_ProjectInfo::CreateProjectFromData(const TAbstractRootDataList& /*data*/) {
    return nullptr;
}

std::unique_ptr<TAbstractRootDataList> TEmpty_ProjectInfo::CreateProjectData() {
    return nullptr;
}

}  // namespace zt
