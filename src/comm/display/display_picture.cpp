/*
 * Converts the screen-saver picture to and from its data-flash block. Both directions visit the
 * cells in the same order through CellOffset. Each cell's dot rows are packed into one byte per
 * row with column 0 at bit 4, and its three marks into the eighth byte. Then come the output byte
 * and the CRC over the cells. Reading checks the CRC before touching the picture, so a damaged
 * block changes nothing.
 */
#include "comm/display/display_picture.h"

#include <span>

#include "model/checksums.h"
#include "model/dataVFD.h"

namespace zt {
namespace {

constexpr std::size_t kCellSize = 8;
constexpr std::size_t kMarkByte = 7;
// The static_assert below ties this to the block size: 322 minus the output and CRC bytes leaves
// 320 bytes, that is 40 cells of 8 bytes.
constexpr std::size_t kCellsSize = TGridMatrix::kCells * TGridMatrix::kLines * kCellSize;
constexpr std::size_t kOutputByte = kCellsSize;
constexpr std::size_t kCrcByte = kCellsSize + 1;
static_assert(kCrcByte + 1 == kPictureBlockSize);

constexpr std::uint8_t kCrcStart = 0xFF;
constexpr std::uint8_t kBarMark = 0x01;
constexpr std::uint8_t kTailMark = 0x02;
constexpr std::uint8_t kDotMark = 0x04;
// Dot column 0 is the row byte's bit 4.
constexpr int kLeftmostDotBit = TGridMatrix::kDotCols - 1;

std::size_t CellOffset(std::size_t column, std::size_t row) {
    return (column * TGridMatrix::kLines + row) * kCellSize;
}

// The span ends before the output byte, so neither the output byte nor the CRC byte itself is
// covered.
std::uint8_t CellsCrc(const TPictureBlock& block) {
    return Crc8(kCrcStart, std::span(block).first(kCellsSize));
}

}  // namespace

TPictureBlock PictureBlockOf(const TGridMatrix& picture) {
    TPictureBlock block{};
    for (std::size_t column = 0; column < TGridMatrix::kCells; ++column) {
        for (std::size_t row = 0; row < TGridMatrix::kLines; ++row) {
            const std::size_t cell = CellOffset(column, row);
            const auto& dots = picture.Dots[column][row];
            for (std::size_t dotRow = 0; dotRow < TGridMatrix::kDotRows; ++dotRow) {
                std::uint8_t bits = 0;
                for (std::size_t dotColumn = 0; dotColumn < TGridMatrix::kDotCols; ++dotColumn) {
                    if (dots[dotColumn][dotRow]) {
                        // For example, dots in columns 0 and 4 of one row give 0x10 | 0x01 = 0x11.
                        bits |= static_cast<std::uint8_t>(1 << (kLeftmostDotBit - dotColumn));
                    }
                }
                block[cell + dotRow] = bits;
            }
            // Any nonzero Add value becomes a single bit, so reading the block back gives 1 for
            // it; Add3 maps to bit 1 and Add2 to bit 2.
            block[cell + kMarkByte] =
                static_cast<std::uint8_t>((picture.Add1[column][row] != 0 ? kBarMark : 0) |
                                          (picture.Add3[column][row] != 0 ? kTailMark : 0) |
                                          (picture.Add2[column][row] != 0 ? kDotMark : 0));
        }
    }
    block[kOutputByte] = picture.Output;
    // The CRC is taken last, after every cell byte has been written.
    block[kCrcByte] = CellsCrc(block);
    return block;
}

bool ReadPictureBlock(const TPictureBlock& block, TGridMatrix& picture) {
    // The check comes before any field is written, which is what keeps the picture unchanged on
    // failure.
    if (CellsCrc(block) != block[kCrcByte]) {
        return false;
    }
    for (std::size_t column = 0; column < TGridMatrix::kCells; ++column) {
        for (std::size_t row = 0; row < TGridMatrix::kLines; ++row) {
            const std::size_t cell = CellOffset(column, row);
            auto& dots = picture.Dots[column][row];
            for (std::size_t dotRow = 0; dotRow < TGridMatrix::kDotRows; ++dotRow) {
                for (std::size_t dotColumn = 0; dotColumn < TGridMatrix::kDotCols; ++dotColumn) {
                    dots[dotColumn][dotRow] =
                        (block[cell + dotRow] >> (kLeftmostDotBit - dotColumn) & 1) != 0;
                }
            }
            const std::uint8_t marks = block[cell + kMarkByte];
            picture.Add1[column][row] = (marks & kBarMark) != 0 ? 1 : 0;
            picture.Add3[column][row] = (marks & kTailMark) != 0 ? 1 : 0;
            picture.Add2[column][row] = (marks & kDotMark) != 0 ? 1 : 0;
        }
    }
    picture.Output = block[kOutputByte];
    return true;
}

}  // namespace zt
