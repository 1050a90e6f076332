#include "interfaceDialogs.h"

#include "interfaceDialogTexts.h"
#include "model/dataInterfaces.h"
#include "model/dataVFD.h"
#include "picture/moduleDialogs.h"

namespace zt {
namespace {

// An entry of the table of dialogs: a glyph or a root menu hands over its part as a root data
// part, which is of the entry's class unless a project was put together wrongly (then
// nothing opens).
template <typename Part, auto Entry>
TModuleDialogEntry EntryOf() {
    return [](TAbstractRootData& data, TAbstractFormController* project) {
        if (auto* part = dynamic_cast<Part*>(&data)) {
            static_cast<void>(Entry(*part, project));
        }
    };
}

}  // namespace

void RegisterInterfaceDialogs(TModuleDialogs& dialogs) {
    RegisterInterfaceDialogTexts();
    dialogs.Register(TModuleDialog::EditPS2InterfaceData,
                     EntryOf<TPS2_Interface_Data, EditPS2InterfaceData>());
    dialogs.Register(TModuleDialog::EditPS2InterfaceDataV2,
                     EntryOf<TPS2_Interface_Data, EditPS2InterfaceDataV2>());
    dialogs.Register(TModuleDialog::EditRS232InterfaceData,
                     EntryOf<TRS232_Interface_Data, EditRS232InterfaceData>());
    dialogs.Register(TModuleDialog::EditRS232InterfaceDataV2,
                     EntryOf<TRS232_Interface_Data, EditRS232InterfaceDataV2>());
    dialogs.Register(TModuleDialog::EditRS232Pyx2InterfaceData,
                     EntryOf<TRS232_Interface_Data, EditRS232Pyx2InterfaceData>());
    dialogs.Register(TModuleDialog::EditUSBInterfaceData,
                     EntryOf<TUSB_Interface_Data, EditUSBInterfaceData>());
    dialogs.Register(TModuleDialog::EditRS485InterfaceData,
                     EntryOf<TRS485_Interface_Data, EditRS485InterfaceData>());
    dialogs.Register(TModuleDialog::EditPS2MSRInterfaceData,
                     EntryOf<TPS2_Interface_Data, EditPS2MSRInterfaceData>());
    dialogs.Register(TModuleDialog::EditUSBMSRMode, EntryOf<TUSB_Interface_Data, EditUSBMSRMode>());
    dialogs.Register(TModuleDialog::EditRS232CustomerDisplayInterfaceData,
                     EntryOf<TRS232_Interface_Data, EditRS232CustomerDisplayInterfaceData>());
    dialogs.Register(TModuleDialog::EditCustomerDisplayInterface,
                     EntryOf<TVFDData, EditCustomerDisplayInterface>());
}

}  // namespace zt
