/*
 * Builds dialog pieces that several interface dialogs share, using the builder's types. It makes a
 * radio-button value list from interface texts, the inter-character delay list control, and the
 * serial group that pairs baud rate with parity, each bound to a data-part member through FieldOf.
 */
#include "interfaceDialogParts.h"

namespace zt {

TValueList ChoiceList(std::initializer_list<std::pair<InterfaceText, std::int32_t>> entries) {
    TValueList list{{}, TValueList::Rule::Equal, 0};
    for (const auto& [text, value] : entries) {
        // Looks each text up while the list is built, so RegisterInterfaceDialogTexts must have
        // run before any choice list is made.
        list.entries.push_back({InterfaceTextOf(text).toStdString(), value});
    }
    return list;
}

TDialogControl InterCharDelayControl() {
    return ListControl(
        SharedCaption(Shared::Interchar) + QLatin1Char('\n') + SharedCaption(Shared::Delay),
        InterCharDelayList(), FieldOf(&TPS2_Interface_Data::InterCharDelay));
}

TDialogGroup BaudRateAndParityGroup() {
    return {SharedCaption(Shared::Common),
            {ListControl(SharedCaption(Shared::Baudrate), LongBaudRateList(),
                         FieldOf(&TRS232_Interface_Data::BaudRate)),
             ListControl(SharedCaption(Shared::Parity), ParityList(),
                         FieldOf(&TRS232_Interface_Data::Parity))}};
}

}  // namespace zt
