#pragma once

#include <memory>
#include <string>

#include "catalogue/project_classes.h"
#include "comm/proj_info.h"
#include "core/ProjectForm.h"
#include "core/abstractProject.h"
#include "model/datatemplate.h"

namespace zt::testing {

// A project of any catalogue row: the row's own data set and no picture. It stands in for a
// family's project class wherever the program has none under the class's name.
class CatalogueProject final : public TAbstractProject {
  public:
    CatalogueProject(TProjectEnvironment& environment, TProjectInfo& row,
                     const TAbstractRootDataList* data)
        : TAbstractProject(environment, row) {
        std::unique_ptr<TAbstractRootDataList> own = row.CreateProjectData();
        if (data != nullptr) {
            own->AssignFrom(*data);
        }
        SetData(std::move(own));
    }
};

// Adds the stand-in under each class name; a family's own class added before it wins.
inline void AddCatalogueProjects(TProjectClassList& classes, TProjectEnvironment& environment,
                                 std::initializer_list<const char*> classNames) {
    for (const char* name : classNames) {
        classes.Add(name, [&environment](TProjectInfo& row, const TAbstractRootDataList* data) {
            return OpenProjectWindow(std::make_unique<CatalogueProject>(environment, row, data));
        });
    }
}

}  // namespace zt::testing
