// Firmware update of the second-generation keyboards' communication layers.

#include "comm/vant2/dc_frame_layer.h"
#include "comm/vant2/dc_vant2_firmware.h"

namespace zt {

int TFrameCommunicationLayer::UpdateFirmware(TDeviceInfo& device, const TFRMFileLoader& firmware,
                                             const ProgressCallback& progress) {
    return RunFirmwareUpdate(*this, services_, device, firmware, progress);
}

}  // namespace zt
