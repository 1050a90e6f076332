/*
 * RS232 reader dialog, also opened for the RS232 customer display: only the shared baud rate and
 * parity group.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditRS232Pyx2InterfaceData(TRS232_Interface_Data& data, TAbstractFormController* project) {
    RunInterfaceDialog(
        {SharedCaption(Shared::Rs232InterfaceParams), OkText(), {BaudRateAndParityGroup()}}, data,
        project);
}

}  // namespace zt
