#pragma once

#include <cstdint>
#include <string>

namespace zt {

class TDeviceInfo;
class TProjectInfo;
class TValueStringList;

// The lines that every device's information begins with: "Device:" (the row's model
// caption), "Model no:" (the type id in upper-case hexadecimal, at least three digits),
// "Device class:" (the row's family), "Serial NO:" (model letters and number) and "Memory
// size:".
void AddDeviceIdentityLines(const TDeviceInfo& device, const TProjectInfo& row,
                            TValueStringList& lines);

// A firmware's version as the user reads it: major, a dot, the minor with two digits.
std::string FirmwareVersionText(std::int32_t major, std::int32_t minor);

}  // namespace zt
