#include "importModelChoice.h"

#include "comm/proj_info.h"
#include "model/ContentManagement.h"
#include "project_dialogs.h"

namespace zt {

std::optional<TCatalogueIdentity> TImportModelChoice::ChooseModel(int keyCount,
                                                                  TImportContent content) {
    // Key codes come from the earlier tool's PS/2 keyboards. The USB keyboards' manager shares
    // the keys managers' code but is a kind of its own, so USB keyboards are not offered.
    const ContentManagerFilter sends = [content](const TAbstractContentManager& manager) {
        return content == TImportContent::Characters
                   ? dynamic_cast<const TAsciiContentManager*>(&manager) != nullptr
                   : dynamic_cast<const TKeysContentManager*>(&manager) != nullptr &&
                         dynamic_cast<const TUSBKeysContentManager*>(&manager) == nullptr;
    };
    const TProjectInfo* row = dialogs_.SelectProjectInfo(keyCount, sends);
    // A row that detects the connected device names no model a file could become.
    if (row == nullptr || row->Family == family::kDetect) {
        return std::nullopt;
    }
    return TCatalogueIdentity{row->Family, row->Model};
}

}  // namespace zt
