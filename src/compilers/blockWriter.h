#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "compilers/abstractcompiler.h"
#include "compilers/zeptCompilerDefs.h"

namespace zt {

// Builds one block of a second-generation image: a zeroed table at the front whose entries are
// filled in as records are appended after it. Offsets count from the block start. The block
// never grows past its limit: a record that would pass it is not appended, and the block is
// then marked too big, which the compiler reports before it drops the block.
class TBlockWriter {
public:
    explicit TBlockWriter(std::size_t tableSize, std::size_t limit = kMaxBlockLength);

    // Fill in the table. A place outside the table is a fault of the caller (std::out_of_range).
    void SetU8(std::size_t at, std::uint8_t value);
    void SetU16(std::size_t at, std::uint16_t value);

    // Appends a record and gives its offset; nothing when the block would pass its limit.
    std::optional<std::uint16_t> Append(std::span<const std::uint8_t> record);

    std::size_t Size() const { return bytes_.size(); }
    bool TooBig() const { return tooBig_; }
    TBytes Take() { return std::move(bytes_); }

private:
    TBytes bytes_;
    std::size_t tableSize_;
    std::size_t limit_;
    bool tooBig_ = false;
};

}  // namespace zt
