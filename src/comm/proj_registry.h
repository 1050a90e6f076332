#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/proj_info.h"

namespace zt {

class TAbstractProtocolLayer;

// The device catalogue: every row in registration order, owned, and the lookups by which
// files and detected devices find their model. A lookup takes the first matching row,
// follows alias rows, and never answers a "Detect connected device" row.
class TProjectRegistry {
  public:
    // Longer alias chains (and cycles) lead nowhere.
    static constexpr int kMaxAliasHops = 8;

    TProjectRegistry() = default;
    TProjectRegistry(const TProjectRegistry&) = delete;
    TProjectRegistry& operator=(const TProjectRegistry&) = delete;

    TProjectInfo& Add(std::unique_ptr<TProjectInfo> row);
    std::size_t Count() const { return rows_.size(); }
    TProjectInfo& GetItem(std::size_t index) const { return *rows_.at(index); }

    // The row of a project file's (family, model); nullptr when there is none.
    TProjectInfo* FindByFamily(std::int32_t family, std::int32_t model) const;
    // The row of a detected device: its protocol layer (the same object) and its model.
    TProjectInfo* FindByProtocol(const TAbstractProtocolLayer* protocol, std::int32_t model) const;

    // The levels of the new-project tree, each caption once, in registration order; alias
    // rows never appear.
    std::vector<std::string> GetFamilies() const;
    std::vector<std::string> GetGroups(const std::string& familyCaption) const;
    struct ModelEntry {
        std::string caption;
        TProjectInfo* row;
    };
    // keyCount 0 passes every row. Otherwise the group "Modular Devices" always passes, rows
    // outside the family "Keyboards" never do, and a keyboard passes when its caption
    // contains a blank followed by the key count, or when it is in the group "QEL" and the
    // key count is at most 105.
    std::vector<ModelEntry> GetModels(int keyCount, const std::string& familyCaption,
                                      const std::string& groupCaption) const;

  private:
    TProjectInfo* FirstByFamily(std::int32_t family, std::int32_t model) const;
    TProjectInfo* ResolveAlias(TProjectInfo* row) const;

    std::vector<std::unique_ptr<TProjectInfo>> rows_;
};

}  // namespace zt
