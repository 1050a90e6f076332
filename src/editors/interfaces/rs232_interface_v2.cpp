/*
 * Second-generation RS232 keyboard dialog: the shared baud-rate-and-parity group with a layer
 * count control added, followed by the macro repeat group.
 */
#include <utility>

#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditRS232InterfaceDataV2(TRS232_Interface_Data& data, TAbstractFormController* project) {
    TDialogGroup common = BaudRateAndParityGroup();
    // Inserted at the front so that layer count is placed before baud rate and parity.
    common.controls.insert(common.controls.begin(), LayerCountControl<TRS232_Interface_Data>());
    RunInterfaceDialog({SharedCaption(Shared::Rs232InterfaceParams),
                        OkText(),
                        {std::move(common), MacrosRepeatGroup<TRS232_Interface_Data>()}},
                       data, project);
}

}  // namespace zt
