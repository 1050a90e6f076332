/*
 * Builds one device block: a fixed-size table of little-endian entries at the front, with records
 * appended after it, capped at kMaxBlockLength or a smaller given limit. A block that passes the
 * cap is marked too big and stays so, and appends after that report no offset.
 */
#include "compilers/blockWriter.h"

#include <algorithm>
#include <stdexcept>

namespace zt {

TBlockWriter::TBlockWriter(std::size_t tableSize, std::size_t limit)
    : tableSize_(tableSize), limit_(std::min(limit, kMaxBlockLength)) {
    // A table already longer than the limit marks the block too big from the start, and only
    // limit_ bytes of it are kept.
    tooBig_ = tableSize_ > limit_;
    bytes_.assign(std::min(tableSize_, limit_), 0);
}

void TBlockWriter::SetU8(std::size_t at, std::uint8_t value) {
    if (at >= tableSize_) {
        throw std::out_of_range("block table entry outside the table");
    }
    // Entries inside the table but beyond the kept bytes are dropped silently; only an index past
    // the table throws.
    if (at < bytes_.size()) {
        bytes_[at] = value;
    }
}

void TBlockWriter::SetU16(std::size_t at, std::uint16_t value) {
    // The low byte comes first, so 0x1234 is written as 0x34, then 0x12.
    SetU8(at, static_cast<std::uint8_t>(value & 0xFF));
    SetU8(at + 1, static_cast<std::uint8_t>(value >> 8));
}

std::optional<std::uint16_t> TBlockWriter::Append(std::span<const std::uint8_t> record) {
    return AppendWritten(
        [record](TBytes& bytes) { bytes.insert(bytes.end(), record.begin(), record.end()); });
}

std::optional<std::uint16_t> TBlockWriter::KeepAppended(std::size_t start) {
    // Once too big, the block stays so, and each later append is cut back to start.
    if (tooBig_ || bytes_.size() > limit_) {
        bytes_.resize(start);
        tooBig_ = true;
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(start);
}

}  // namespace zt
