#include "userModuleDialogs.h"

#include "kyn_params.h"
#include "picture/moduleDialogs.h"
#include "touch_params.h"
#include "userModuleTexts.h"

namespace zt {
namespace {

// An entry of the table: a glyph or a root menu hands over its part as a root data part, which
// is of the entry's class unless a project was put together wrongly (then nothing opens).
template <typename Part, void (*Edit)(Part&, TAbstractFormController*, const TUserModuleServices&)>
TModuleDialogEntry EntryOf(const TUserModuleServices& services) {
    return [services](TAbstractRootData& data, TAbstractFormController* project) {
        if (auto* part = dynamic_cast<Part*>(&data)) {
            Edit(*part, project, services);
        }
    };
}

}  // namespace

void RegisterUserModuleDialogs(TModuleDialogs& dialogs, const TUserModuleServices& services) {
    RegisterUserModuleTexts();
    dialogs.Register(TModuleDialog::EditKYNParams, EntryOf<TKYNData, EditKYNParams>(services));
    dialogs.Register(TModuleDialog::EditTouchParams,
                     EntryOf<TTouchData, EditTouchParams>(services));
}

}  // namespace zt
