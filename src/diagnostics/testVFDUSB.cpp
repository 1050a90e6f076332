/*
 * Gives the two USB customer-display tests their captions and model sets. Both use the same USB
 * display protocol and differ only in caption and model set.
 */
#include "diagnostics/testVFDUSB.h"

#include "comm/comm_manager.h"
#include "comm/display/display_search.h"
#include "diagnostics/vfdTestTexts.h"

namespace zt {

TUSBVFDTestDialog::TUSBVFDTestDialog(const TVFDTestDialogServices& services)
    : TVFDTestDialog(VFDTestTextOf(VFDTestText::UsbCaption).toStdString(), services,
                     kUsbDisplayProtocol, display_models::kUsb) {}

// The same protocol as the HID test, searching display_models::kUsbVirtualCom instead.
TUSBVFDTestDialog2::TUSBVFDTestDialog2(const TVFDTestDialogServices& services)
    : TVFDTestDialog(VFDTestTextOf(VFDTestText::UsbVirtualComCaption).toStdString(), services,
                     kUsbDisplayProtocol, display_models::kUsbVirtualCom) {}

}  // namespace zt
