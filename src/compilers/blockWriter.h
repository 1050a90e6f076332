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
    // The same for a record that write(bytes) appends to the block's bytes in place, without
    // a copy of its own; write may only append. What it wrote is taken back when the block
    // would pass its limit. write is called even then, so that its checks still run.
    template <typename Write>
    std::optional<std::uint16_t> AppendWritten(Write write) {
        const std::size_t start = bytes_.size();
        write(bytes_);
        return KeepAppended(start);
    }

    std::size_t Size() const { return bytes_.size(); }
    bool TooBig() const { return tooBig_; }
    // Exactly as long as the block: a compile holds every block until the image is linked.
    TBytes Take() {
        bytes_.shrink_to_fit();
        return std::move(bytes_);
    }

private:
    // The offset of the record appended from start, or nothing, with the record taken back.
    std::optional<std::uint16_t> KeepAppended(std::size_t start);

    TBytes bytes_;
    std::size_t tableSize_;
    std::size_t limit_;
    bool tooBig_ = false;
};

}  // namespace zt
