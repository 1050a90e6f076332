/*
 * Runs the one start-up step that registers the texts of the dialogs and the modular project, then
 * adds the VANT, VANT-II, display and modular project classes in that order.
 */
#include "projectClassesUnit.h"

#include "displayProjects.h"
#include "vant2Projects.h"
#include "vantProjects.h"
#include "zeptCustomProject.h"

namespace zt {

void RegisterProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment,
                            TModuleChooser chooser) {
    TfrmSelectModule::RegisterTexts();
    TZEPT_Custom_Project::RegisterTexts();
    AddVantProjectClasses(classes, environment);
    AddVant2ProjectClasses(classes, environment);
    AddDisplayProjectClasses(classes, environment);
    // Only the modular class takes the chooser, so it is moved rather than copied.
    AddModularProjectClass(classes, environment, std::move(chooser));
}

}  // namespace zt
