#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

class TGridMatrix;

// The user screen-saver picture as the display keeps it in its data flash: eight bytes per
// cell, the cells column by column (row 0 before row 1): the cell's seven dot rows (bit 4 the
// leftmost dot) and its marks (bit 0 the bar below the cell, bit 1 the tail, bit 2 the dot
// right of it); then the output byte and a CRC-8 from 0xFF over the cells (the output byte is
// not covered).
inline constexpr std::size_t kPictureBlockSize = 322;
using TPictureBlock = std::array<std::uint8_t, kPictureBlockSize>;

TPictureBlock PictureBlockOf(const TGridMatrix& picture);

// Takes the dots, marks and output byte of an intact block into the picture and answers true;
// leaves the picture as it was and answers false when the CRC does not fit.
bool ReadPictureBlock(const TPictureBlock& block, TGridMatrix& picture);

}  // namespace zt
