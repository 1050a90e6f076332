#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/bytes.h"
#include "model/checksums.h"

namespace zt::testing {

using Bytes = std::vector<std::uint8_t>;

// A version-2 tree node written field by field, so that a test can also write what the format
// forbids: a size, data length or child count that does not match what follows.
struct Node2 {
    Node2(std::uint16_t tag_ = 0, Bytes data_ = {}, std::vector<Node2> children_ = {})
        : tag(tag_), data(std::move(data_)), children(std::move(children_)) {}

    std::uint16_t tag;
    Bytes data;
    std::vector<Node2> children;
    // Fields written instead of the true ones.
    std::optional<std::uint32_t> size;
    std::optional<std::uint32_t> dataLength;
    std::optional<std::uint16_t> childCount;

    Bytes Serialise() const {
        ByteWriter out;
        Write(out);
        return out.Take();
    }

    std::uint32_t TrueSize() const {
        std::uint32_t total = 12 + static_cast<std::uint32_t>(data.size());
        for (const Node2& child : children) {
            total += child.size.value_or(child.TrueSize());
        }
        return total;
    }

    void Write(ByteWriter& out) const {
        out.U32(size.value_or(TrueSize()));
        out.U32(dataLength.value_or(static_cast<std::uint32_t>(data.size())));
        out.U16(childCount.value_or(static_cast<std::uint16_t>(children.size())));
        out.U16(tag);
        out.Bytes(data);
        for (const Node2& child : children) {
            child.Write(out);
        }
    }
};

// The data of a sequence node: a count and three bytes per element.
inline Bytes SequenceData(std::initializer_list<std::pair<std::uint8_t, std::uint16_t>> elements) {
    ByteWriter out;
    out.U16(static_cast<std::uint16_t>(elements.size()));
    for (const auto& [kind, value] : elements) {
        out.U8(kind);
        out.U16(value);
    }
    return out.Take();
}

// Puts the checksum over file[from, end) into the last four bytes.
inline void Seal(Bytes& file, std::size_t from) {
    const std::size_t end = file.size() - 4;
    const std::uint32_t crc =
        Crc32Block(0xFFFFFFFFu, std::span<const std::uint8_t>(file).subspan(from, end - from));
    for (std::size_t i = 0; i < 4; ++i) {
        file[end + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

// A version-2 file around the bytes of a root node, with a correct checksum. A header longer
// than the nine bytes written normally is filled with zero bytes.
inline Bytes Version2File(std::uint16_t family, std::uint16_t model, const Bytes& root,
                          std::uint16_t headerLength = 9) {
    ByteWriter out;
    out.Bytes(std::string_view("KOVRA_DATA_FILE"));
    out.U16(headerLength);
    out.U8(2);
    out.U16(0);
    out.U16(family);
    out.U16(model);
    for (std::size_t i = 9; i < headerLength; ++i) {
        out.U8(0);
    }
    out.Bytes(root);
    out.U32(0);
    Bytes file = out.Take();
    Seal(file, 15);
    return file;
}

// An old tree node; containers (tags with bit 15 set) hold children, leaves data.
struct Node1 {
    Node1(std::uint16_t tag_ = 0, Bytes data_ = {}, std::vector<Node1> children_ = {})
        : tag(tag_), data(std::move(data_)), children(std::move(children_)) {}

    std::uint16_t tag;
    Bytes data;
    std::vector<Node1> children;
    // A length written instead of the true one.
    std::optional<std::uint16_t> length;

    Bytes Serialise() const {
        ByteWriter out;
        Write(out);
        return out.Take();
    }

    std::uint16_t TrueLength() const {
        std::size_t total = 4 + data.size();
        for (const Node1& child : children) {
            total += child.length.value_or(child.TrueLength());
        }
        return static_cast<std::uint16_t>(total);
    }

    void Write(ByteWriter& out) const {
        out.U16(tag);
        out.U16(length.value_or(TrueLength()));
        out.Bytes(data);
        for (const Node1& child : children) {
            child.Write(out);
        }
    }
};

// The data of an old sequence: records of kind, value and two unused bytes.
inline Bytes OldSequenceData(
    std::initializer_list<std::pair<std::uint8_t, std::uint16_t>> elements) {
    ByteWriter out;
    for (const auto& [kind, value] : elements) {
        out.U8(kind);
        out.U16(value);
        out.U16(0);
    }
    return out.Take();
}

// An old file around the bytes of a root node, with a correct checksum.
inline Bytes OldFile(const Bytes& root) {
    ByteWriter out;
    out.Bytes(std::string_view("QW_BINDER_FILE"));
    out.Bytes(root);
    out.U32(0);
    Bytes file = out.Take();
    Seal(file, 14);
    return file;
}

}  // namespace zt::testing
