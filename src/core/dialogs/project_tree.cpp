/*
 * Turns the project registry's families, groups and models into the tree that the new-project
 * dialog shows. Every model is checked by Offered. Groups are built by GroupNode and kept only
 * when some model passes. A family whose caption begins with a blank places its groups straight at
 * the top level; any other family becomes a heading, kept only when some group survives.
 */
#include "project_tree.h"

#include "base/sharedstrings.h"
#include "comm/proj_registry.h"

namespace zt {
namespace {

bool Offered(const TProjectRegistry::ModelEntry& model, const ContentManagerFilter& filter) {
    // The test device is recognised by its caption, compared with the shared text.
    if (model.caption == SharedText(Shared::ZaltexTestDevice)) {
        return false;
    }
    // An empty filter passes every other model, including rows that have no content manager.
    if (!filter) {
        return true;
    }
    // With a filter set, a row without a content manager is always left out.
    return model.row->ContentManager != nullptr && filter(*model.row->ContentManager);
}

// The group's models that pass the filters; a group with none gets no node.
ProjectTreeNode GroupNode(const TProjectRegistry& registry, int keyCount,
                          const ContentManagerFilter& filter, const std::string& family,
                          const std::string& group) {
    ProjectTreeNode node{group, nullptr, {}};
    // The key count is passed to the registry, which chooses the models for that count.
    for (const TProjectRegistry::ModelEntry& model : registry.GetModels(keyCount, family, group)) {
        if (Offered(model, filter)) {
            node.children.push_back({model.caption, model.row, {}});
        }
    }
    return node;
}

}  // namespace

std::vector<ProjectTreeNode> BuildProjectTree(const TProjectRegistry& registry, int keyCount,
                                              const ContentManagerFilter& filter) {
    std::vector<ProjectTreeNode> tree;
    for (const std::string& family : registry.GetFamilies()) {
        // An empty family caption counts as an ordinary family heading.
        const bool groupsAtTop = !family.empty() && family.front() == ' ';
        ProjectTreeNode familyNode{family, nullptr, {}};
        // groups refers either to the top level or to the family's children, so the loop below
        // fills whichever place the family calls for.
        std::vector<ProjectTreeNode>& groups = groupsAtTop ? tree : familyNode.children;
        for (const std::string& group : registry.GetGroups(family)) {
            ProjectTreeNode groupNode = GroupNode(registry, keyCount, filter, family, group);
            if (!groupNode.children.empty()) {
                groups.push_back(std::move(groupNode));
            }
        }
        // Families whose groups went to the top level never get a node of their own.
        if (!groupsAtTop && !familyNode.children.empty()) {
            tree.push_back(std::move(familyNode));
        }
    }
    return tree;
}

}  // namespace zt
