// Firmware update of the VANT2 communication layer.

#include "comm/vant2/dc_vant2.h"
#include "comm/vant2/dc_vant2_firmware.h"

namespace zt {

int TVant2Abstract_CommunicationLayer::UpdateFirmware(TDeviceInfo& device,
                                                      const TFRMFileLoader& firmware,
                                                      const ProgressCallback& progress) {
    return RunFirmwareUpdate(*this, services_, device, firmware, progress);
}

}  // namespace zt
