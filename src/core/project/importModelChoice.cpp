#include "importModelChoice.h"

#include "comm/proj_info.h"
#include "model/ContentManagement.h"
#include "project_dialogs.h"

namespace zt {

std::optional<TCatalogueIdentity> TImportModelChoice::ChooseModel(int keyCount,
                                                                  TImportContent content) {
    const ContentManagerFilter sends = [content](const TAbstractContentManager& manager) {
        return content == TImportContent::Characters
                   ? dynamic_cast<const TAsciiContentManager*>(&manager) != nullptr
                   : dynamic_cast<const TKeysContentManager*>(&manager) != nullptr;
    };
    const TProjectInfo* row = dialogs_.SelectProjectInfo(keyCount, sends);
    // A row that detects the connected device names no model a file could become.
    if (row == nullptr || row->Family == family::kDetect) {
        return std::nullopt;
    }
    return TCatalogueIdentity{row->Family, row->Model};
}

}  // namespace zt
