#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/catalogue_spec.h"
#include "comm/proj_info.h"

namespace zt {

class TProjectClassList;

// A row of the catalogue made from its line of the table: a device model, or an alias that
// only leads lookups on. Its project is built by its family's project class, found by name
// when the row is asked for one; until that class is added, the row creates no project.
class TCatalogueRow : public TProjectInfo {
  public:
    TCatalogueRow(UiServices& ui, Pump& pump, const TRowSpec& spec,
                  const TProjectClassList& projectClasses);

    // The class of the model's data set; none for an alias.
    RootDataListClass DataClass = nullptr;

    std::string_view ClassName() const { return spec_.className; }
    const TRowSpec& Spec() const { return spec_; }
    // The keys of a keyboard: 0 for readers, modular keyboards and displays.
    int KeyCount() const { return spec_.keys.count; }
    bool IsProtected() const { return spec_.keys.isProtected; }

    TAbstractProject* CreateNewProject() override;
    TAbstractProject* CreateProjectFromData(const TAbstractRootDataList& data) override;
    // A new empty data set of DataClass (none for an alias), owned by the caller.
    std::unique_ptr<TAbstractRootDataList> CreateProjectData() override;
    bool HasFeature(int kind) const override;

  private:
    TAbstractProject* CreateProject(const TAbstractRootDataList* data);

    const TRowSpec& spec_;
    const TProjectClassList& projectClasses_;
};

// A ZEPT modular keyboard's row, with what the module pick dialog offers and the kind of
// keyboard its modules are arranged for.
class TZEPT_Custom_ProjectInfo final : public TCatalogueRow {
  public:
    TZEPT_Custom_ProjectInfo(UiServices& ui, Pump& pump, const TRowSpec& spec,
                             const TProjectClassList& projectClasses);

    // "ZEPT", or "ZEPT PWR" for the keyboard with a power module.
    std::string ModuleFamily;
    // 1 PS/2, 2 RS232, 3 USB, 4 PS/2 with fingerprint module, 5 RS232 with power module.
    std::int32_t ModuleKind = 0;
};

// A "Detect connected device" row: offered for a new project over its link, it searches the
// link for a device and creates the project of the device found. It never stands for a file
// or a device.
class TEmpty_ProjectInfo final : public TProjectInfo {
  public:
    TEmpty_ProjectInfo(UiServices& ui, Pump& pump, TAbstractLinkLayer& link,
                       const TProjectClassList& projectClasses);

    // Runs the project manager's new project for the connected device over the link (which
    // shows its own outcome) and returns none.
    TAbstractProject* CreateNewProject() override;
    TAbstractProject* CreateProjectFromData(const TAbstractRootDataList& data) override;
    std::unique_ptr<TAbstractRootDataList> CreateProjectData() override;

  private:
    const TProjectClassList& projectClasses_;
};

}  // namespace zt
