#pragma once

// What the catalogue round trips of the project file formats share: every model row's new
// project, filled, and the project that opening a file of it makes.

#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue_row.h"
#include "comm/proj_registry.h"
#include "kdf_projects.h"

namespace zt::testing {

// The rows that stand for a model of their own: an alias and the row that detects the device
// make no project of their own.
inline std::vector<TProjectInfo*> ModelRows(const TProjectRegistry& registry) {
    std::vector<TProjectInfo*> rows;
    for (std::size_t i = 0; i < registry.Count(); ++i) {
        TProjectInfo& row = registry.GetItem(i);
        if (!row.IsAlias && row.Family != family::kDetect) {
            rows.push_back(&row);
        }
    }
    return rows;
}

inline std::string ClassNameOf(const TProjectInfo& row) {
    return std::string(dynamic_cast<const TCatalogueRow&>(row).ClassName());
}

// The row's new project with every part filled from the seed (every fifth key of a matrix:
// each data set class is filled key by key in the round trip of the data set classes), and
// with the row's family and model.
inline std::unique_ptr<TAbstractRootDataList> FilledProject(TProjectInfo& row, int seed) {
    auto project = row.CreateProjectData();
    if (project != nullptr) {
        FillWithNonDefaultData(*project, seed, 5);
        project->Family = row.Family;
        project->Model = row.Model;
    }
    return project;
}

// As the project operations open a file: the row found by the file's family and model makes
// the data set that takes the file's parts.
inline std::unique_ptr<TAbstractRootDataList> ProjectOpenedAs(TProjectInfo& row,
                                                              const TAbstractRootDataList& loaded) {
    auto project = row.CreateProjectData();
    project->AssignFrom(loaded);
    project->Family = loaded.Family;
    project->Model = loaded.Model;
    return project;
}

}  // namespace zt::testing
