#pragma once

#include <cstdint>
#include <string>

namespace zt {

class TDeviceInfo;
class TFRMFileLoader;
class TProjectInfo;
class UiServices;

// Whether a firmware update file may be sent to a detected device.
enum class TFirmwareFit {
    Fits,          // the device is older than the file: ask the user
    NotSupported,  // the device does not accept firmware updates
    OtherDevice,   // the file is for another model, family or hardware
    NotNewer,      // the device's firmware is the file's or newer
};

// The checks in their order: the device accepts updates; its type id is the file's model,
// the row's family is the file's family and the file's hardware id is 0 or the device's;
// its version (major * 256 + minor) is below the file's.
TFirmwareFit CheckFirmwareFit(const TDeviceInfo& device, std::int32_t family,
                              const TFRMFileLoader& file);

// Registers the texts of the checks; start-up calls it once, with the communication layers.
void RegisterFirmwareCheckTexts();

// The firmware update of a device that the user chose, with a file that was read and
// checked: refuses a file that does not fit (a box for another device or a firmware that is
// not newer, result 1; a device that takes no updates gives 11, for the caller's error box),
// asks the user to confirm with the file's description (No: 1), then runs the row's
// communication layer, which reports its own failure: the result is then 0.
int ConfirmAndUpdateFirmware(UiServices& ui, TDeviceInfo& device, TProjectInfo& row,
                             const TFRMFileLoader& file);

}  // namespace zt
