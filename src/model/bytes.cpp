/*
 * Implements the out-of-line parts of ByteReader and ByteWriter. Multi-byte values are read and
 * written least significant byte first, and length-prefixed strings put their length before the
 * bytes. Patching rewrites bytes already written without growing the buffer.
 */
#include "model/bytes.h"

#include <limits>

namespace zt {

ByteReader::ByteReader(std::string_view bytes)
    : data_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

std::optional<std::uint32_t> ByteReader::U32() {
    if (!Fits(4)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // Built from the highest byte down: the bytes 01 02 03 04 give 0x04030201.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | data_[position_ + static_cast<std::size_t>(i)];
    }
    position_ += 4;
    return value;
}

std::optional<std::string> ByteReader::String(std::size_t count) {
    const auto bytes = Bytes(count);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::string> ByteReader::String8() {
    // The start is kept so that a length that was read, but whose string does not fit, is given
    // back. The reader stays failed all the same.
    const std::size_t start = position_;
    const auto length = U8();
    auto text = length ? String(*length) : std::nullopt;
    if (!text) {
        position_ = start;
    }
    return text;
}

std::optional<std::string> ByteReader::String16() {
    const std::size_t start = position_;
    const auto length = U16();
    auto text = length ? String(*length) : std::nullopt;
    if (!text) {
        position_ = start;
    }
    return text;
}

std::optional<ByteReader> ByteReader::Sub(std::size_t count) {
    const auto bytes = Bytes(count);
    if (!bytes) {
        return std::nullopt;
    }
    // The sub-reader views the same bytes in place, so the underlying buffer must outlive it. It
    // starts at position 0 with its own failure state.
    return ByteReader(*bytes);
}

void ByteWriter::U16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Bytes(std::string_view bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

bool ByteWriter::String8(std::string_view bytes) {
    // Example: a 256-byte string fails here and writes nothing, not even its length.
    if (bytes.size() > std::numeric_limits<std::uint8_t>::max()) {
        return false;
    }
    U8(static_cast<std::uint8_t>(bytes.size()));
    Bytes(bytes);
    return true;
}

bool ByteWriter::String16(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
        return false;
    }
    U16(static_cast<std::uint16_t>(bytes.size()));
    Bytes(bytes);
    return true;
}

bool ByteWriter::PatchU8(std::size_t offset, std::uint8_t value) {
    if (offset >= bytes_.size()) {
        return false;
    }
    bytes_[offset] = value;
    return true;
}

bool ByteWriter::PatchU16(std::size_t offset, std::uint16_t value) {
    // Two tests, so that offset plus width cannot overflow. With 5 bytes written, offset 3 fits
    // and offset 4 does not.
    if (offset > bytes_.size() || bytes_.size() - offset < 2) {
        return false;
    }
    bytes_[offset] = static_cast<std::uint8_t>(value);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
    return true;
}

bool ByteWriter::PatchU32(std::size_t offset, std::uint32_t value) {
    if (offset > bytes_.size() || bytes_.size() - offset < 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        bytes_[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return true;
}

}  // namespace zt
