#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

// Whether a compiled image fits the memory a device reports: rc::kOk, or rc::kImageTooLarge
// (12) when it is longer. The communication layers ask it before they write anything to the
// device.
int CheckImageFitsMemory(std::size_t imageSize, std::uint32_t memorySize);

}  // namespace zt
