#pragma once

#include <string>
#include <vector>

#include "core/project/project_dialogs.h"

namespace zt {

class TProjectInfo;
class TProjectRegistry;

// One node of the new-project tree: a family or group heading (no row) or a model leaf.
struct ProjectTreeNode {
    std::string caption;
    TProjectInfo* row = nullptr;
    std::vector<ProjectTreeNode> children;
};

// The catalogue as the new-project dialog shows it, in registration order: family, group,
// model. A family whose caption begins with a blank (the rows that detect the connected
// device, the modular keyboards, the displays) puts its groups at the top level. The test
// device of the customer displays is never offered; rows that fail the key-count or content
// manager filter are left out, and a heading with nothing left under it gets no node.
std::vector<ProjectTreeNode> BuildProjectTree(const TProjectRegistry& registry, int keyCount,
                                              const ContentManagerFilter& filter);

}  // namespace zt
