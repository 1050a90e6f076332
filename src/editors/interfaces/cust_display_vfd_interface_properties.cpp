/*
 * Shows the interface parameters dialog for a TVFDData part and returns true only when the user
 * confirms it with OK.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"
#include "model/dataVFD.h"

namespace zt {

bool EditCustomerDisplayInterface(TVFDData& data, TAbstractFormController* project) {
    // Entry 0 stores kInterfaceHid and entry 1 kInterfaceComPort; the unlabelled choice puts its
    // two buttons straight into the grid, and InterfaceMode changes only if one is clicked.
    const TValueList modes = ChoiceList({{InterfaceText::Hid, TVFDData::kInterfaceHid},
                                         {InterfaceText::VirtualCom, TVFDData::kInterfaceComPort}});
    // This dialog's OK button alone is spelt in capitals.
    return RunInterfaceDialog({SharedCaption(Shared::InterfaceParameters),
                        QStringLiteral("OK"),
                        {{{}, {ChoiceControl({}, modes, FieldOf(&TVFDData::InterfaceMode))}}}},
                       data, project);
}

}  // namespace zt
