/*
 * Lists a device's modules in position order, reading at most eight codes and skipping zero codes.
 */
#include "compilers/zeptModuleCodes.h"

#include "model/zeptModules.h"

namespace zt {

std::vector<TZeptDeviceModule> ZeptDeviceModules(std::span<const std::uint8_t> codes) {
    std::vector<TZeptDeviceModule> modules;
    for (std::size_t i = 0; i < codes.size() && i < kZeptModulePositions; ++i) {
        if (codes[i] == 0) {
            continue;
        }
        // The position is the index plus one: code 7 at index 2 becomes position 3.
        modules.push_back({static_cast<std::uint8_t>(i + 1), codes[i],
                           FindModuleKindInfo(codes[i]) != nullptr});
    }
    return modules;
}

}  // namespace zt
