#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "SelectModule.h"
#include "familyProject.h"
#include "model/zeptProjectData.h"

namespace zt {

class TAbstractZEPTModule;
class TZEPT_Custom_ProjectInfo;

// A ZEPT modular keyboard: the interface module, up to eight modules in the order the device
// has them, and the end piece. The user adds, removes and moves modules with the root menu's
// commands; the module pressed last (in any project window) is the one removed or moved.
class TZEPT_Custom_Project final : public TFamilyProject {
  public:
    // Registers the texts of the module commands; start-up calls it once.
    static void RegisterTexts();

    TZEPT_Custom_Project(TProjectEnvironment& environment, TZEPT_Custom_ProjectInfo& row,
                         std::unique_ptr<TAbstractRootDataList> data,
                         TZEPTAbstractProjectData& typed, TModuleChooser chooser);

    // "ZEPT", or "ZEPT PWR" for the keyboard with a power module: the module kinds it takes.
    const std::string ModuleFamily;

    // Copies loaded data, modules included in their order, and shows every module.
    void ShowLoadedModules(const TAbstractRootDataList& loaded);

    std::vector<TRootMenuItem> RootMenuItems() override;

    // The commands; each does nothing while its condition does not hold.
    void AddModule();
    void RemoveModule();
    void MoveModuleLeft();
    void MoveModuleRight();
    // At most eight modules, power modules included.
    bool CanAddModule() const;
    // A module of this project is focused.
    bool CanRemoveModule() const;
    bool CanMoveModuleLeft() const;
    bool CanMoveModuleRight() const;

    // Appends a module of a kind after the last module, before the end piece.
    void InsertModule(const TAbstractZEPTModule& kind);

  private:
    // The module index of the focused module when it is one of this project's; -1 otherwise.
    int FocusedModuleIndex() const;
    TAbstractPrimitiveConroller* ControllerOf(const TAbstractRootData& module) const;
    // A controller for each module that has none yet, placed after the interface module and
    // the modules before it. A module of a kind the program does not know gets none.
    void CreateModuleControllers();
    TAbstractPrimitiveConroller* CreateModuleController(TAbstractRootData& module);
    void MoveFocusedModule(int step);
    // The messages of the last compilation may no longer fit the modules.
    void HideMessages();
    // After every change of the modules: layout, picture, scroll ranges, the label menu and
    // the modified mark.
    void ModulesChanged();
    std::vector<TRootMenuItem> LabelEditorItems();

    TZEPTAbstractProjectData& modules_;
    TModuleChooser chooser_;
};

// Adds the modular project class; a module kind is chosen among several by the chooser.
void AddModularProjectClass(TProjectClassList& classes, TProjectEnvironment& environment,
                            TModuleChooser chooser);

}  // namespace zt
