// Firmware update of the VANT2 communication layer.

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "comm/vant2/dc_vant2.h"
#include "comm/vant2/dc_vant2_firmware.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "files/frm_update.h"

namespace zt {

int TVant2Abstract_CommunicationLayer::UpdateFirmware(TDeviceInfo& device,
                                                      const TFRMFileLoader& firmware,
                                                      const ProgressCallback& progress) {
    const BusyGuard guard(services_.busy);
    if (!guard.Acquired()) {
        ShowErrorMessage(services_.ui, rc::kInterfaceInUse);
        return rc::kInterfaceInUse;
    }
    return UpdateFirmwareHeld(device, firmware, progress);
}

int TVant2Abstract_CommunicationLayer::UpdateFirmwareHeld(TDeviceInfo& device,
                                                          const TFRMFileLoader& firmware,
                                                          const ProgressCallback& progress) {
    const std::vector<std::uint8_t> buffer = BuildFirmwareBuffer(firmware.Image);
    const int total = static_cast<int>(buffer.size());
    Session session(*this, progress);
    session.Begin(true);
    TFirmwareWrite write;
    write.Result = session.Open(device, true);
    if (write.Result == rc::kOk) {
        write = WriteFirmware(device, buffer, 0, total, progress);
    }
    if (write.Result != rc::kOk) {
        session.Abandon();
        ShowFirmwareFailure(services_.ui, write, buffer.size());
        return write.Result;
    }
    // The start command has handed the device to its new firmware: programming mode is over.
    session.End();
    session.Close();
    return rc::kOk;
}

}  // namespace zt
