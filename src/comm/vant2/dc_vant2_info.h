#pragma once

#include <functional>

#include "comm/vant2/dc_vant2_image_header.h"

namespace zt {

class TDeviceInfo;
class TProjectInfo;
class TValueStringList;

// The information lines of a second-generation device (keyboards and customer displays): the
// identity lines, the size of the stored image ("Memory used:", also kept as the device's
// DataSize) when the 16 bytes at address 0 are an intact image header, and the firmware
// version. readHeader opens the device and reads those 16 bytes; its result is returned (the
// other lines are there whatever it is).
int ListSecondGenerationInfo(TDeviceInfo& device, const TProjectInfo& row,
                             TValueStringList& lines,
                             const std::function<int(TImageHeader& header)>& readHeader);

}  // namespace zt
