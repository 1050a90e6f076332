#include "files/loaderKDF2.h"

namespace zt {

bool TKDF2SaveLoadObject::ReadNode(ByteReader& container, int depth) {
    Children.clear();
    Data.clear();
    const auto size = container.U32();
    const auto dataLength = container.U32();
    const auto childCount = container.U16();
    const auto tag = container.U16();
    if (container.Failed() || *size < kHeaderSize || *dataLength > kMaxDataLength ||
        depth > kMaxDepth) {
        return false;
    }
    Tag = *tag;
    // The node's data and children must lie inside the node, and the node inside its
    // container; a child is read from exactly the bytes its parent has left for children.
    auto body = container.Sub(*size - kHeaderSize);
    const auto data = body ? body->Bytes(*dataLength) : std::nullopt;
    if (!data) {
        return false;
    }
    Data.assign(data->begin(), data->end());
    // Every child takes at least a header's room: a count that cannot fit is refused before
    // anything is made for it.
    if (*childCount > body->Remaining() / kHeaderSize) {
        return false;
    }
    Children.resize(*childCount);
    for (TKDF2SaveLoadObject& child : Children) {
        if (!child.ReadNode(*body, depth + 1)) {
            return false;
        }
    }
    return true;
}

bool TKDF2SaveLoadObject::WriteNode(ByteWriter& out) const {
    if (Data.size() > kMaxDataLength || Children.size() > 0xFFFF) {
        return false;
    }
    const std::size_t start = out.Size();
    out.U32(0);  // the size, known once the children are written
    out.U32(static_cast<std::uint32_t>(Data.size()));
    out.U16(static_cast<std::uint16_t>(Children.size()));
    out.U16(Tag);
    out.Bytes(Data);
    for (const TKDF2SaveLoadObject& child : Children) {
        if (!child.WriteNode(out)) {
            return false;
        }
    }
    return out.PatchU32(start, static_cast<std::uint32_t>(out.Size() - start));
}

std::size_t TKDF2SaveLoadObject::GetNodeSize() const {
    std::size_t size = kHeaderSize + Data.size();
    for (const TKDF2SaveLoadObject& child : Children) {
        size += child.GetNodeSize();
    }
    return size;
}

TKDF2SaveLoadObject& TKDF2SaveLoadObject::AddChild(std::uint16_t tag) {
    return Children.emplace_back(tag);
}

}  // namespace zt
