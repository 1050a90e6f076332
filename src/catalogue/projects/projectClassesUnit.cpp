/*
 * Registers the texts of the module chooser and the custom project first, then adds the project
 * classes family by family. Find returns the first class under a name, so this order decides any
 * clash.
 */
#include "catalogue/projects/projectClassesUnit.h"

#include "catalogue/projects/displayProjects.h"
#include "catalogue/projects/vant2Projects.h"
#include "catalogue/projects/vantProjects.h"
#include "catalogue/projects/zeptCustomProject.h"

namespace zt {

void RegisterProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment,
                            TModuleChooser chooser) {
    TfrmSelectModule::RegisterTexts();
    TZEPT_Custom_Project::RegisterTexts();
    AddVantProjectClasses(classes, environment);
    AddVant2ProjectClasses(classes, environment);
    AddDisplayProjectClasses(classes, environment);
    // The chooser is moved in, so only the modular project class holds it.
    AddModularProjectClass(classes, environment, std::move(chooser));
}

}  // namespace zt
