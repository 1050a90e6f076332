/*
 * USB keyboard dialog: layer count alone in the common group, then the shared macro repeat group
 * bound to the USB part's repeat fields.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditUSBInterfaceData(TUSB_Interface_Data& data, TAbstractFormController* project) {
    RunInterfaceDialog(
        {SharedCaption(Shared::UsbInterfaceParams),
         OkText(),
         {{SharedCaption(Shared::Common), {LayerCountControl<TUSB_Interface_Data>()}},
          MacrosRepeatGroup<TUSB_Interface_Data>()}},
        data, project);
}

}  // namespace zt
