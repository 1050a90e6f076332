/*
 * Opens the first-generation PS/2 keyboard dialog. It has one common group holding the layer
 * count, the inter-character delay and a Caps/Num correction check box, all bound to the PS/2 data
 * part.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditPS2InterfaceData(TPS2_Interface_Data& data, TAbstractFormController* project) {
    RunInterfaceDialog({SharedCaption(Shared::Ps2InterfaceParams),
                        OkText(),
                        {{SharedCaption(Shared::Common),
                          {LayerCountControl<TPS2_Interface_Data>(), InterCharDelayControl(),
                           CheckControl(SharedCaption(Shared::CapsNumCorrection),
                                        FieldOf(&TPS2_Interface_Data::CapsNumCorrection))}}}},
                       data, project);
}

}  // namespace zt
