#include "catalogue/projects/projectClassesUnit.h"

#include "catalogue/projects/displayProjects.h"
#include "catalogue/projects/vant2Projects.h"
#include "catalogue/projects/vantProjects.h"

namespace zt {

void RegisterProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment) {
    AddVantProjectClasses(classes, environment);
    AddVant2ProjectClasses(classes, environment);
    AddDisplayProjectClasses(classes, environment);
}

}  // namespace zt
