#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

// The customer display on RS232 takes the same settings as the RS232 reader.
void EditRS232CustomerDisplayInterfaceData(TRS232_Interface_Data& data,
                                           TAbstractFormController* project) {
    EditRS232Pyx2InterfaceData(data, project);
}

}  // namespace zt
