#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "base/sharedstrings.h"
#include "catalogue/project_classes.h"
#include "keyMatrixChoice.h"
#include "comm/proj_info.h"
#include "core/project/ProjectForm.h"
#include "core/project/abstractProject.h"
#include "picture/contrModules.h"
#include "picture/moduleDialogs.h"

namespace zt {

class TKeyMatrixData;
class TKeyMatrixModelController;
class TMSRData;
struct TKeyMatrixModel;

// The base of the projects whose modules the catalogue row fixes. The constructor of a family
// creates its modules left to right on the data set that the row made for it; OpenFamilyProject
// then shows loaded data in them and opens the window.
class TFamilyProject : public TAbstractProject {
  public:
    // Copies loaded data into the project's data set, part by part of the same kind, and lets
    // every module show it. Parts the loaded set lacks keep their defaults.
    void ShowLoadedData(const TAbstractRootDataList& loaded);

  protected:
    TFamilyProject(TProjectEnvironment& environment, TProjectInfo& row,
                   std::unique_ptr<TAbstractRootDataList> data);

    // The content manager of the row, which every module gets.
    const TAbstractContentManager* RowManager() const { return ProjectInfo().ContentManager; }

    // Appends a module bound to a part of the data set (none: a module without data).
    template <typename Controller>
    Controller& AddModuleController(TAbstractRootData* part) {
        return AddController<Controller>(RowManager(), part);
    }
    TKeyMatrixModelController& AddKeyMatrix(const TKeyMatrixModel& model, TKeyMatrixData* keys);
    // The modules of a keyboard with a reader: the interface module, the key matrix of the
    // row's keys, the reader and the end piece.
    template <typename Master>
    void AddKeyboardModules(TAbstractRootData* interfacePart, TKeyMatrixData* keys,
                            TMSRData* reader) {
        AddModuleController<Master>(interfacePart);
        AddKeyMatrix(KeyboardMatrixModel(ProjectInfo()), keys);
        AddModuleController<TMSRController>(reader);
        AddModuleController<TStubController>(nullptr);
    }
    // A reader on the interface module, the first module: its glyph lies inside the module's
    // glyph and takes no place of its own in the row of modules.
    template <typename Controller>
    Controller& AddPlacedReader(TAbstractRootData* part) {
        const TAbstractPrimitiveConroller& master = *Controllers().GetItem(0);
        Controller& reader = AddModuleController<Controller>(part);
        reader.PlaceGlyph(*master.Primitive(), TPlacedGlyphController::kReaderLeft,
                          TPlacedGlyphController::kReaderTop);
        return reader;
    }

    // Root-menu commands. A dialog of the dialog table opens on a part for this project and
    // marks it modified itself.
    TRootMenuItem DialogItem(Shared caption, int image, TModuleDialog dialog,
                             TAbstractRootData* part);
    TRootMenuItem LabelEditorItem(TKeyMatrixData* keys);
    // The row's content manager edits a part; edit hands on the function that marks this
    // project modified (and shows the change in its modules) once the user confirmed.
    using ContentEdit = std::function<void(const TAbstractContentManager& manager,
                                           const std::function<void()>& markModified)>;
    TRootMenuItem ContentEditorItem(Shared caption, int image, ContentEdit edit);
    // The track editor of the row's content manager, which marks the project when it changes
    // the reader.
    TRootMenuItem ReaderItem(TMSRData* reader);
    // The menu of a keyboard with a reader: its interface parameters, the reader's parameters
    // and the label editor.
    std::vector<TRootMenuItem> KeyboardMenu(Shared interfaceCaption, TModuleDialog interfaceDialog,
                                            TAbstractRootData* interfacePart, TMSRData* reader,
                                            TKeyMatrixData* keys);

  private:
    void OpenDialog(TModuleDialog dialog, TAbstractRootData* part);
    void RunContentEditor(const ContentEdit& edit);
};

// A family project with its data set typed as the family's data base class.
template <typename DataBase>
class TFamilyProjectOf : public TFamilyProject {
  public:
    using DataSet = DataBase;

  protected:
    TFamilyProjectOf(TProjectEnvironment& environment, TProjectInfo& row,
                     std::unique_ptr<TAbstractRootDataList> data, DataBase& typed)
        : TFamilyProject(environment, row, std::move(data)), typed_(typed) {}
    DataBase& Typed() const { return typed_; }

  private:
    DataBase& typed_;
};

// The menu image of the interface items and of the label editor item.
inline constexpr int kInterfaceImage = 5;
inline constexpr int kLabelEditorImage = 4;

// Builds the project of a row whose data set must be of the family's data base class: the
// project's modules, the loaded data (none: a new project) and its window, which owns the
// project from then on. None when the row makes no data set of that class.
template <typename Project, typename DataBase = typename Project::DataSet>
TAbstractProject* OpenFamilyProject(TProjectEnvironment& environment, TProjectInfo& row,
                                    const TAbstractRootDataList* loaded) {
    std::unique_ptr<TAbstractRootDataList> data = row.CreateProjectData();
    auto* typed = dynamic_cast<DataBase*>(data.get());
    if (typed == nullptr) {
        return nullptr;
    }
    auto project = std::make_unique<Project>(environment, row, std::move(data), *typed);
    if (loaded != nullptr) {
        project->ShowLoadedData(*loaded);
    }
    return OpenProjectWindow(std::move(project));
}

// Adds a family's project class to the catalogue's project classes under its class name.
template <typename Project>
void AddFamilyProjectClass(TProjectClassList& classes, const char* className,
                           TProjectEnvironment& environment) {
    classes.Add(className, [&environment](TProjectInfo& row, const TAbstractRootDataList* loaded) {
        return OpenFamilyProject<Project>(environment, row, loaded);
    });
}

}  // namespace zt
