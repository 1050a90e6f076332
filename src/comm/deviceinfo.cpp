/*
 * Copies a detected device's identification fields into another device record.
 */
#include "comm/deviceinfo.h"

namespace zt {

void TDeviceInfo::Assign(const TDeviceInfo& source) {
    FirmwareMajor = source.FirmwareMajor;
    FirmwareMinor = source.FirmwareMinor;
    ModelLetters = source.ModelLetters;
    ModelNumber = source.ModelNumber;
    DeviceCode = source.DeviceCode;
    DeviceTypeId = source.DeviceTypeId;
    MemorySize = source.MemorySize;
    DataSize = source.DataSize;
    HardwareId = source.HardwareId;
    // Only the pointer is copied; both records then refer to the same unowned protocol layer.
    ProtocolLayer = source.ProtocolLayer;
}

}  // namespace zt
