/*
 * Second-generation PS/2 keyboard dialog: the first-generation layout without the Caps/Num check
 * box, with only layer count and inter-character delay.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditPS2InterfaceDataV2(TPS2_Interface_Data& data, TAbstractFormController* project) {
    RunInterfaceDialog({SharedCaption(Shared::Ps2InterfaceParams),
                        OkText(),
                        {{SharedCaption(Shared::Common),
                          {LayerCountControl<TPS2_Interface_Data>(), InterCharDelayControl()}}}},
                       data, project);
}

}  // namespace zt
