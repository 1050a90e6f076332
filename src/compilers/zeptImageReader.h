#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zt {

// What became of an image read back from a device.
enum class TImageResult {
    Decompiled,       // read into the project
    NoConfiguration,  // the device holds no configuration image (never configured, or its
                      // memory holds a firmware header); nothing changed
    Damaged,          // an offset, length or count does not fit the image; nothing changed
    ModulesDiffer,    // the project's modules are not the device's; nothing changed
};

// The result code a communication layer passes on: 0 when the project holds what the device
// holds (also an unconfigured device, whose project stays as created), "Communication failed"
// for a damaged image, "ZEPT modules differ" for modules that do not match.
int ResultCodeOf(TImageResult result);

// One block of the image, viewed in place.
struct TImageBlock {
    std::uint8_t Index = 0;
    std::span<const std::uint8_t> Data;
};

struct TImageModule {
    std::uint8_t Type = 0;
    std::uint8_t Number = 0;
    std::vector<TImageBlock> Blocks;
};

// The modules and blocks of a linked image, every one of them checked against the image.
// Entries of another kind than module or block and blocks with a flag or without data are
// left out, as the devices do; a table, a block or a count that reaches outside the image,
// and a module or block that appears twice, make the image damaged.
TImageResult ReadLinkedImage(std::span<const std::uint8_t> image,
                             std::vector<TImageModule>& modules);

}  // namespace zt
