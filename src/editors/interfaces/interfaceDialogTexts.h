#pragma once

#include <QString>

namespace zt {

// The interface dialogs' own texts; the rest are shared texts (SharedCaption).
enum class InterfaceText {
    Rs485Caption,
    Rs485Address,
    DefaultAddress,
    CustomAddress,
    LedBlinkPeriod,
    MsrMode,
    Hid,
    KeyboardEmulation,
    VirtualCom,
    UsbMsrOptions,
    AddressRefused,
};

// Registers the texts; start-up calls it once, before any dialog opens.
void RegisterInterfaceDialogTexts();

QString InterfaceTextOf(InterfaceText text);

}  // namespace zt
