#include "catalogue/projects/projectClassesUnit.h"

#include "catalogue/projects/vant2Projects.h"

namespace zt {

void RegisterProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment) {
    AddVant2ProjectClasses(classes, environment);
}

}  // namespace zt
