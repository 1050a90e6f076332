/*
 * Builds the test world for projects: the catalogue with every row and project class registered,
 * and a project environment on the picture services. It also provides recorders for the dialogs
 * and content editors that menu commands open. RecordingContentEditors installs itself as the
 * content editors while it lives, records each part an edit opens, and changes data only when its
 * flags ask. ProjectWorld registers one recorder per module dialog, creates projects from rows and
 * deletes their forms when destroyed, while ModuleClass and FirstPart turn projects and data sets
 * into the names and parts that tests compare against tables.
 */
#pragma once

// The catalogue with every row and the project classes added, and a project environment whose
// dialogs and content editors record what they are asked to open.

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_row.h"
#include "catalogue/catalogue_world.h"
#include "projects/SelectModule.h"
#include "projects/projectClassesUnit.h"
#include "core/project/ProjectForm.h"
#include "core/project/abstractProject.h"
#include "files/loadmanager.h"
#include "model/ContentEditors.h"
#include "model/zeptModules.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/contrModules.h"
#include "picture/picture_fixture.h"

namespace zt::testing {

// The content editors: record what they open and apply a change when told.
class RecordingContentEditors final : public TContentEditors {
  public:
    // Installed while alive and removed on destruction; copying is deleted so that no copy can
    // install or remove itself.
    RecordingContentEditors() { InstallContentEditors(this); }
    ~RecordingContentEditors() override { InstallContentEditors(nullptr); }
    RecordingContentEditors(const RecordingContentEditors&) = delete;
    RecordingContentEditors& operator=(const RecordingContentEditors&) = delete;

    // Parts opened, in order, compared by address.
    std::vector<const TAbstractRootData*> opened;
    bool changeTrack = false;
    bool changeDisplay = false;

    // Key editing is not recorded.
    void EditKey(const TAbstractContentManager&) override {}
    void EditMSR(const TAbstractContentManager&, TMSRData& reader,
                 const std::function<void()>& markModified) override {
        opened.push_back(&reader);
        if (changeTrack) {
            // Flipping the first track's Enabled flag always changes the data before the change is
            // reported.
            reader.Tracks[0].Enabled = !reader.Tracks[0].Enabled;
            markModified();
        }
    }
    void EditVFDProperties(const TAbstractContentManager&, TVFDData& display,
                           const std::function<void()>& markModified) override {
        opened.push_back(&display);
        if (changeDisplay) {
            // Toggles between 5 and 6, and any other starting value becomes 5, so the value always
            // changes.
            display.SaverDelay = display.SaverDelay == 5 ? 6 : 5;
            markModified();
        }
    }
    void EditVFDInterface(const TAbstractContentManager&, TVFDData& display,
                          const std::function<void()>&) override {
        // Interface editing records the part but never changes it or calls markModified.
        opened.push_back(&display);
    }
    void UpdateContentEditor(const TAbstractContentManager&) override {}
    void CloseEditorToolWindow() override {}
};

// One dialog request: which dialog, on which part, and for which project.
struct OpenedDialog {
    TModuleDialog dialog;
    const TAbstractRootData* part;
    const TAbstractFormController* project;
};

// True when the controller's dynamic type is Controller or derives from it.
template <typename Controller>
bool IsA(const TAbstractPrimitiveConroller& controller) {
    return dynamic_cast<const Controller*>(&controller) != nullptr;
}

// The class of a module as the project tables name it; a key matrix by its model.
inline std::string ModuleClass(const TAbstractPrimitiveConroller& controller) {
    // Key matrix controllers are named by their model's class name, not by their C++ class.
    if (const auto* keys = dynamic_cast<const TKeyMatrixModelController*>(&controller)) {
        return std::string(keys->Model().ClassName);
    }
    struct Named {
        const char* name;
        bool (*is)(const TAbstractPrimitiveConroller&);
    };
    // Checked in order, so the first match wins; a class that derives from an earlier entry would
    // take that entry's name.
    static constexpr Named kClasses[] = {
        {"TMasterVantController", &IsA<TMasterVantController>},
        {"TMasterVant_rs232_Controller", &IsA<TMasterVant_rs232_Controller>},
        {"TMasterVant2_ps2_Controller", &IsA<TMasterVant2_ps2_Controller>},
        {"TMasterVant2_usb_Controller", &IsA<TMasterVant2_usb_Controller>},
        {"TMasterVant2_rs232_Controller", &IsA<TMasterVant2_rs232_Controller>},
        {"TMasterVant2_rs485_Controller", &IsA<TMasterVant2_rs485_Controller>},
        {"TMasterVant2_rs232_pwr_Controller", &IsA<TMasterVant2_rs232_pwr_Controller>},
        {"TCustomer_Display_Controller", &IsA<TCustomer_Display_Controller>},
        {"TMSRController", &IsA<TMSRController>},
        {"TPYXController", &IsA<TPYXController>},
        {"TStubController", &IsA<TStubController>},
        {"TPWRController", &IsA<TPWRController>},
        {"TKYNController", &IsA<TKYNController>},
        {"TKYN_Empty_Controller", &IsA<TKYN_Empty_Controller>},
        {"TTouchController", &IsA<TTouchController>},
    };
    for (const Named& named : kClasses) {
        if (named.is(controller)) {
            return named.name;
        }
    }
    // Controllers of no listed class give "?", which makes table comparisons fail.
    return "?";
}

inline std::vector<std::string> ModuleClasses(TAbstractFormController& project) {
    std::vector<std::string> classes;
    for (const auto& controller : project.Controllers()) {
        classes.push_back(ModuleClass(*controller));
    }
    return classes;
}

class ProjectWorld {
  public:
    // Modules and texts are registered first, then the catalogue's classes and rows, then one
    // recording handler for each dialog id from 0 to kModuleDialogCount minus 1, and last the
    // project classes bound to the environment and the chooser.
    explicit ProjectWorld(TModuleChooser chooser = {}) {
        RegisterZEPTModules();
        TAbstractProject::RegisterTexts();
        TProjectForm::RegisterTexts();
        TModuleDialogs::RegisterTexts();
        TKYN_Empty_Controller::RegisterTexts();
        world.AddEverything();
        world.RegisterRows();
        for (std::size_t i = 0; i < kModuleDialogCount; ++i) {
            const auto dialog = static_cast<TModuleDialog>(i);
            services.context.Dialogs().Register(
                dialog, [this, dialog](TAbstractRootData& part, TAbstractFormController* project) {
                    dialogs.push_back({dialog, &part, project});
                });
        }
        RegisterProjectClasses(world.catalogue.ProjectClasses(), environment, std::move(chooser));
    }
    // Deletes each form recorded by Open; the destructor body runs before the members are
    // destroyed.
    ~ProjectWorld() {
        for (TProjectForm* form : forms) {
            delete form;
        }
    }
    ProjectWorld(const ProjectWorld&) = delete;
    ProjectWorld& operator=(const ProjectWorld&) = delete;

    // The rows whose project class has one of the names, in catalogue order.
    std::vector<TCatalogueRow*> RowsOf(const std::vector<std::string_view>& projectClasses) const {
        // Aliases are excluded; a row is added once for each matching name in the list.
        std::vector<TCatalogueRow*> rows;
        for (std::size_t i = 0; i < world.registry.Count(); ++i) {
            auto* row = dynamic_cast<TCatalogueRow*>(&world.registry.GetItem(i));
            if (row == nullptr || row->IsAlias) {
                continue;
            }
            for (std::string_view name : projectClasses) {
                if (row->Spec().binding->projectClass == name) {
                    rows.push_back(row);
                }
            }
        }
        return rows;
    }
    // Matches on the row's own class name, aliases included, and throws when no row matches.
    TCatalogueRow& Row(std::string_view className) const {
        for (std::size_t i = 0; i < world.registry.Count(); ++i) {
            auto* row = dynamic_cast<TCatalogueRow*>(&world.registry.GetItem(i));
            if (row != nullptr && row->ClassName() == className) {
                return *row;
            }
        }
        throw std::runtime_error("no row " + std::string(className));
    }

    // The project of a row, new or around loaded data; its window is freed with the world.
    TAbstractProject* Open(TProjectInfo& row, const TAbstractRootDataList* loaded = nullptr) {
        // With loaded data the row builds a project around it, otherwise a new one; a nullptr
        // result is returned without recording a form.
        TAbstractProject* project =
            loaded != nullptr ? row.CreateProjectFromData(*loaded) : row.CreateNewProject();
        if (project != nullptr) {
            forms.push_back(project->Form());
        }
        return project;
    }

    // Order matters: services is declared before environment, which takes its context and ui, and
    // loaders is declared before environment too.
    PictureServices services;
    CatalogueWorld world;
    TLoaderManager loaders;
    TProjectEnvironment environment{services.context, services.ui, loaders};
    RecordingContentEditors editors;
    std::vector<OpenedDialog> dialogs;
    std::vector<TProjectForm*> forms;
};

// The part of a data set that a module or a command works on.
using PartOf = const TAbstractRootData* (*)(const TAbstractRootDataList& data);
// Gives the first part of type Part and serves as the PartOf of menu cases.
template <typename Part>
const TAbstractRootData* FirstPart(const TAbstractRootDataList& data) {
    return data.FindPart<Part>();
}

// A menu item as the tables give it: caption, image (-1: none), and what a click opens on
// which part: a dialog of the dialog table, or (kContentEditor) an editor of the row's
// content manager.
struct MenuItemCase {
    std::string caption;
    int image;
    int dialog;
    PartOf part;
};
// -1 lies outside the dialog ids, which run from 0.
inline constexpr int kContentEditor = -1;

}  // namespace zt::testing
