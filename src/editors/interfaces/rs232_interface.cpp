/*
 * First-generation RS232 keyboard dialog: layer count and baud rate, with no parity. It uses the
 * short rate list (2400 to 38400), where an unlisted rate shows as 19200.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditRS232InterfaceData(TRS232_Interface_Data& data, TAbstractFormController* project) {
    RunInterfaceDialog({SharedCaption(Shared::Rs232InterfaceParams),
                        OkText(),
                        {{SharedCaption(Shared::Common),
                          {LayerCountControl<TRS232_Interface_Data>(),
                           ListControl(SharedCaption(Shared::Baudrate), ShortBaudRateList(),
                                       FieldOf(&TRS232_Interface_Data::BaudRate))}}}},
                       data, project);
}

}  // namespace zt
