/*
 * Tells whether an image fits device memory, as a return code.
 */
#include "compilers/imageLimits.h"

#include "base/errorcodes.h"

namespace zt {

int CheckImageFitsMemory(std::size_t imageSize, std::uint32_t memorySize) {
    // An image exactly as long as the memory still fits.
    return imageSize > memorySize ? rc::kImageTooLarge : rc::kOk;
}

}  // namespace zt
