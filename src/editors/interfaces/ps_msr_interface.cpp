/*
 * PS/2 reader dialog: a single common group holding only the inter-character delay list, which
 * writes InterCharDelay.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditPS2MSRInterfaceData(TPS2_Interface_Data& data, TAbstractFormController* project) {
    RunInterfaceDialog({SharedCaption(Shared::Ps2InterfaceParams),
                        OkText(),
                        {{SharedCaption(Shared::Common), {InterCharDelayControl()}}}},
                       data, project);
}

}  // namespace zt
