/*
 * Ties the shared customer-display test to the RS232 display: its caption, protocol and model set,
 * and which given device it takes.
 */
#include "diagnostics/testVFD.h"

#include "comm/comm_manager.h"
#include "comm/deviceinfo.h"
#include "comm/display/display_search.h"
#include "diagnostics/vfdTestTexts.h"

namespace zt {

TRS232VFDTestDialog::TRS232VFDTestDialog(const TVFDTestDialogServices& services)
    : TVFDTestDialog(VFDTestTextOf(VFDTestText::Rs232Caption).toStdString(), services,
                     kRs232DisplayProtocol, display_models::kRs232) {}

bool TRS232VFDTestDialog::TestsGivenDevice(const TDeviceInfo& device) const {
    // Only a device placed on an RS232 port counts; any other placement, or none, fails the cast.
    return dynamic_cast<const TRS232DevicePlacement*>(device.Placement.get()) != nullptr;
}

}  // namespace zt
