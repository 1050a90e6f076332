#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Reads little-endian values from bytes that came from outside (files, device images,
// device answers). Every read is checked against the end: a read that does not fit returns
// nothing, reads no byte and marks the reader failed. The failure is sticky, so a parser
// may run a whole group of reads and test Failed() once at the end.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
    explicit ByteReader(std::string_view bytes);

    std::size_t Size() const { return data_.size(); }
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return failed_ ? 0 : data_.size() - position_; }
    bool AtEnd() const { return Remaining() == 0; }
    bool Failed() const { return failed_; }

    // Moves to an absolute offset; an offset past the end fails.
    bool Seek(std::size_t offset) {
        if (failed_ || offset > data_.size()) {
            failed_ = true;
            return false;
        }
        position_ = offset;
        return true;
    }
    bool Skip(std::size_t count) {
        if (!Fits(count)) {
            return false;
        }
        position_ += count;
        return true;
    }

    // The readers of single values and views are defined here: image decompilers call them
    // for every field of every record.
    std::optional<std::uint8_t> U8() {
        if (!Fits(1)) {
            return std::nullopt;
        }
        return data_[position_++];
    }
    std::optional<std::uint16_t> U16() {
        if (!Fits(2)) {
            return std::nullopt;
        }
        const auto value =
            static_cast<std::uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
        position_ += 2;
        return value;
    }
    std::optional<std::uint32_t> U32();

    // The next count bytes, viewed in place.
    std::optional<std::span<const std::uint8_t>> Bytes(std::size_t count) {
        if (!Fits(count)) {
            return std::nullopt;
        }
        const auto bytes = data_.subspan(position_, count);
        position_ += count;
        return bytes;
    }
    // The next count bytes as a byte string.
    std::optional<std::string> String(std::size_t count);
    // A byte string preceded by its length in one byte, respectively in a 16-bit value.
    std::optional<std::string> String8();
    std::optional<std::string> String16();

    // A reader over the next count bytes, which this reader skips; nested records are read
    // with it so that they can never run into the bytes that follow them.
    std::optional<ByteReader> Sub(std::size_t count);

private:
    bool Fits(std::size_t count) {
        if (failed_ || count > data_.size() - position_) {
            failed_ = true;
            return false;
        }
        return true;
    }

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

// Builds little-endian byte blocks for files, device images and commands.
class ByteWriter {
public:
    // Room for a size known beforehand, so that the bytes are never moved while written.
    void Reserve(std::size_t size) { bytes_.reserve(size); }
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void Bytes(std::span<const std::uint8_t> bytes);
    void Bytes(std::string_view bytes);
    // A byte string preceded by its length in one byte, respectively in a 16-bit value.
    // A string too long for its length field is not written at all and the result is false:
    // a cut length would make the reader take the wrong bytes for what follows.
    [[nodiscard]] bool String8(std::string_view bytes);
    [[nodiscard]] bool String16(std::string_view bytes);

    // Overwrites a value written earlier (a length or an offset known only later); false
    // when the place lies outside what has been written.
    [[nodiscard]] bool PatchU8(std::size_t offset, std::uint8_t value);
    [[nodiscard]] bool PatchU16(std::size_t offset, std::uint16_t value);
    [[nodiscard]] bool PatchU32(std::size_t offset, std::uint32_t value);

    std::size_t Size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& Data() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace zt
