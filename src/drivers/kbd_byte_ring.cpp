#include "drivers/kbd_byte_ring.h"

#include <algorithm>

namespace zt::kbd {

bool ByteRing::Push(std::uint8_t byte) {
    if (count_ >= kMaxPendingBytes) {
        return false;
    }
    bytes_[(readIndex_ + count_) % kRingSize] = byte;
    ++count_;
    return true;
}

std::size_t ByteRing::Read(std::span<std::uint8_t> out) {
    const std::size_t n = std::min(out.size(), count_);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = bytes_[(readIndex_ + i) % kRingSize];
    }
    readIndex_ = (readIndex_ + n) % kRingSize;
    count_ -= n;
    return n;
}

void ByteRing::Clear() {
    readIndex_ = 0;
    count_ = 0;
}

}  // namespace zt::kbd
