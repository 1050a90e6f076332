#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/datatemplate.h"

namespace zt::testing {

enum class Encoding { PS2, USB, RS232 };

// The projects of the hand-written image fixtures in tests/data/zept/. Each file's comments
// describe its project; these build the same projects.
struct FixtureProject {
    const char* file;
    Encoding encoding;
    bool zept;
    // A new project as the file describes it.
    std::unique_ptr<TAbstractRootDataList> (*build)();
    // A new, empty data set of the same model, as a download gets it: for a ZEPT keyboard
    // with the modules the device reports (deviceModuleCodes).
    std::unique_ptr<TAbstractRootDataList> (*create)();
    std::vector<std::uint8_t> deviceModuleCodes;
};

const std::vector<FixtureProject>& FixtureProjects();

}  // namespace zt::testing
