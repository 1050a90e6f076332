/*
 * Formats the identity lines that open every device's information, and the firmware version text.
 */
#include "comm/dc_info_lines.h"

#include <cstdio>

#include "base/cp1251.h"
#include "base/sharedstrings.h"
#include "comm/dc_template.h"
#include "comm/deviceinfo.h"
#include "comm/proj_info.h"

namespace zt {
namespace {

std::string HexModelNumber(std::int32_t typeId) {
    char text[16];
    // Upper-case hex padded to three digits: 42 gives "02A" and 0x1234 gives "1234"; the default
    // -1 prints as FFFFFFFF.
    std::snprintf(text, sizeof text, "%03X", static_cast<unsigned>(typeId));
    return text;
}

}  // namespace

void AddDeviceIdentityLines(const TDeviceInfo& device, const TProjectInfo& row,
                            TValueStringList& lines) {
    lines.Add(SharedText(Shared::InfoDevice), row.ModelCaption);
    lines.Add(SharedText(Shared::InfoModelNo), HexModelNumber(device.DeviceTypeId));
    lines.Add(SharedText(Shared::InfoDeviceClass), std::to_string(row.Family));
    lines.Add(SharedText(Shared::InfoSerialNo),
              Cp1251ToUtf8(device.ModelLetters + device.ModelNumber));
    lines.Add(SharedText(Shared::InfoMemorySize), std::to_string(device.MemorySize));
}

std::string FirmwareVersionText(std::int32_t major, std::int32_t minor) {
    char text[32];
    // The minor is padded to two digits: 3 and 5 give "3.05".
    std::snprintf(text, sizeof text, "%d.%02d", major, minor);
    return text;
}

}  // namespace zt
