/*
 * Catalogue lookups and the new-project tree: rows are kept in registration order, lookups take
 * the first match while skipping Detect rows and then follow aliases with a bounded hop count, and
 * the tree lists are built by linear scans that keep each caption once.
 */
#include "comm/proj_registry.h"

#include <algorithm>
#include <utility>

#include "base/sharedstrings.h"

namespace zt {
namespace {

constexpr int kLargestQel = 105;
const std::string kQelGroup = "QEL";

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool PassesKeyCount(int keyCount, const TProjectInfo& row) {
    if (keyCount == 0 || row.GroupCaption == SharedText(Shared::ModularDevices)) {
        return true;
    }
    if (row.FamilyCaption != SharedText(Shared::Keyboards)) {
        return false;
    }
    // A plain substring test: keyCount 6 passes a caption containing " 61" as well as one
    // containing " 6"; any QEL row passes every count up to kLargestQel.
    return row.ModelCaption.find(" " + std::to_string(keyCount)) != std::string::npos ||
           (row.GroupCaption == kQelGroup && keyCount <= kLargestQel);
}

}  // namespace

TProjectInfo& TProjectRegistry::Add(std::unique_ptr<TProjectInfo> row) {
    rows_.push_back(std::move(row));
    return *rows_.back();
}

TProjectInfo* TProjectRegistry::FirstByFamily(std::int32_t family, std::int32_t model) const {
    for (const auto& row : rows_) {
        // Detect rows are skipped even when family is family::kDetect, so they can never be found
        // this way.
        if (row->Family != family::kDetect && row->Family == family && row->Model == model) {
            return row.get();
        }
    }
    return nullptr;
}

TProjectInfo* TProjectRegistry::ResolveAlias(TProjectInfo* row) const {
    // hops counts the lookups already made: A to B to C, with C no alias, takes two lookups and
    // answers C; a cycle or a chain that needs more than kMaxAliasHops lookups answers nullptr, as
    // does an alias whose target row is absent.
    for (int hops = 0; row != nullptr && row->IsAlias; ++hops) {
        if (hops == kMaxAliasHops) {
            return nullptr;
        }
        row = FirstByFamily(row->AliasFamily, row->AliasModel);
    }
    return row;
}

TProjectInfo* TProjectRegistry::FindByFamily(std::int32_t family, std::int32_t model) const {
    return ResolveAlias(FirstByFamily(family, model));
}

TProjectInfo* TProjectRegistry::FindByProtocol(const TAbstractProtocolLayer* protocol,
                                               std::int32_t model) const {
    if (protocol == nullptr) {
        return nullptr;
    }
    for (const auto& row : rows_) {
        if (row->Family != family::kDetect && row->ProtocolLayer == protocol &&
            row->Model == model) {
            // The first matching row decides; when its alias leads nowhere, later rows are not
            // tried.
            return ResolveAlias(row.get());
        }
    }
    return nullptr;
}

std::vector<std::string> TProjectRegistry::GetFamilies() const {
    std::vector<std::string> families;
    for (const auto& row : rows_) {
        if (!row->IsAlias && !row->FamilyCaption.empty() &&
            !Contains(families, row->FamilyCaption)) {
            families.push_back(row->FamilyCaption);
        }
    }
    return families;
}

std::vector<std::string> TProjectRegistry::GetGroups(const std::string& familyCaption) const {
    std::vector<std::string> groups;
    for (const auto& row : rows_) {
        if (!row->IsAlias && row->FamilyCaption == familyCaption &&
            !Contains(groups, row->GroupCaption)) {
            groups.push_back(row->GroupCaption);
        }
    }
    return groups;
}

std::vector<TProjectRegistry::ModelEntry> TProjectRegistry::GetModels(
    int keyCount, const std::string& familyCaption, const std::string& groupCaption) const {
    std::vector<ModelEntry> models;
    for (const auto& row : rows_) {
        if (!row->IsAlias && row->FamilyCaption == familyCaption &&
            row->GroupCaption == groupCaption && PassesKeyCount(keyCount, *row)) {
            models.push_back({row->ModelCaption, row.get()});
        }
    }
    return models;
}

}  // namespace zt
