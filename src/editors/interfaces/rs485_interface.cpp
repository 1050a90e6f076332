/*
 * RS485 keyboard dialog: a common group of layer count, bus address and LED blink period, then the
 * macro repeat group. The address control uses the builder's BusAddress kind and binds two fields:
 * the DefaultAddress flag through a Default/Custom radio pair, and the Address value.
 */
#include "interfaceDialogParts.h"
#include "interfaceDialogs.h"

namespace zt {

void EditRS485InterfaceData(TRS485_Interface_Data& data, TAbstractFormController* project) {
    // "Default" keeps the device's own address (the flag set); "Custom" gives it Address.
    const TValueList addressKinds =
        ChoiceList({{InterfaceText::DefaultAddress, 1}, {InterfaceText::CustomAddress, 0}});
    // The fifth slot, left empty by the other controls, carries Address next to the flag. A flag
    // value other than 0 or 1 matches neither choice and shows as Default.
    const TDialogControl address{TDialogControl::Kind::BusAddress,
                                 InterfaceTextOf(InterfaceText::Rs485Address), addressKinds,
                                 FieldOf(&TRS485_Interface_Data::DefaultAddress),
                                 FieldOf(&TRS485_Interface_Data::Address)};
    RunInterfaceDialog(
        {InterfaceTextOf(InterfaceText::Rs485Caption),
         OkText(),
         {{SharedCaption(Shared::Common),
           {LayerCountControl<TRS485_Interface_Data>(), address,
            ListControl(InterfaceTextOf(InterfaceText::LedBlinkPeriod), LedBlinkPeriodList(),
                        FieldOf(&TRS485_Interface_Data::LedBlinkPeriod))}},
          MacrosRepeatGroup<TRS485_Interface_Data>()}},
        data, project);
}

}  // namespace zt
