#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zt {

// A ZEPT keyboard reports eight module codes, one per position from the left. The image's
// decompiler maps the image's modules to the project's by the rule of ZeptDeviceModules,
// which reads all eight positions. (The communication layers read the codes by their own
// rule, up to the first empty position: comm/zept/dc_zept_modules.h.)
inline constexpr std::size_t kZeptModulePositions = 8;

struct TZeptDeviceModule {
    std::uint8_t Position = 0;  // 1..8, counted from the left
    std::uint8_t Code = 0;      // the module type id, never 0
    // Whether the program knows the module kind. An unknown module still takes its position
    // and counts as one of the device's modules, but no project holds data for it.
    bool Known = false;
};

// The modules of a device, in position order: all eight positions are read and an empty one
// (code 0) is passed over, so a module after a gap keeps its own position. Codes past the
// eighth are not read.
std::vector<TZeptDeviceModule> ZeptDeviceModules(std::span<const std::uint8_t> codes);

}  // namespace zt
