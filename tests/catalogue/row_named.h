#pragma once

#include <string_view>

#include "catalogue/catalogue_row.h"
#include "comm/proj_registry.h"

namespace zt::testing {

// The first row registered under a row class name; none when there is none.
inline TCatalogueRow* RowNamed(const TProjectRegistry& registry, std::string_view className) {
    for (std::size_t i = 0; i < registry.Count(); ++i) {
        auto* row = dynamic_cast<TCatalogueRow*>(&registry.GetItem(i));
        if (row != nullptr && row->ClassName() == className) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace zt::testing
