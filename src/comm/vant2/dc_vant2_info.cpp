#include "comm/vant2/dc_vant2_info.h"

#include <string>

#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "comm/dc_info_lines.h"
#include "comm/dc_template.h"
#include "comm/deviceinfo.h"

namespace zt {

int ListSecondGenerationInfo(TDeviceInfo& device, const TProjectInfo& row,
                             TValueStringList& lines,
                             const std::function<int(TImageHeader& header)>& readHeader) {
    AddDeviceIdentityLines(device, row, lines);
    TImageHeader header{};
    const int result = readHeader(header);
    if (result == rc::kOk && ClassifyImageHeader(header) == TImageHeaderKind::Image) {
        device.DataSize = static_cast<std::int32_t>(ImageSizeOf(header));
        lines.Add(SharedText(Shared::InfoMemoryUsed), std::to_string(device.DataSize));
    }
    lines.Add(SharedText(Shared::InfoFirmwareVersion),
              FirmwareVersionText(device.FirmwareMajor, device.FirmwareMinor));
    return result;
}

}  // namespace zt
