/*
 * USB reader dialog: one group with an empty caption holding a radio control that writes the HID
 * or keyboard-emulation mode to Mode. ChoiceList gives it the Equal rule with the first entry as
 * fallback.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditUSBMSRMode(TUSB_Interface_Data& data, TAbstractFormController* project) {
    // Any mode but keyboard emulation shows as HID.
    const TValueList modes =
        ChoiceList({{InterfaceText::Hid, TUSB_Interface_Data::kModeHid},
                    {InterfaceText::KeyboardEmulation, TUSB_Interface_Data::kModeKeyboard}});
    RunInterfaceDialog({InterfaceTextOf(InterfaceText::UsbMsrOptions),
                        OkText(),
                        {{{},
                          {ChoiceControl(InterfaceTextOf(InterfaceText::MsrMode), modes,
                                         FieldOf(&TUSB_Interface_Data::Mode))}}}},
                       data, project);
}

}  // namespace zt
