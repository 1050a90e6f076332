#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "drivers/kbd_interface.h"

namespace zt::kbd {

// The byte ring of capture mode 1: 256 bytes with a read index and a count of pending
// bytes. At most 255 are pending; a byte that arrives when the ring is full is dropped.
class ByteRing {
  public:
    std::size_t Pending() const { return count_; }
    std::size_t Free() const { return kMaxPendingBytes - count_; }

    // Stores the byte after the others; false when it was dropped.
    bool Push(std::uint8_t byte);
    // Moves min(out.size(), pending) bytes out, oldest first, and returns their count.
    std::size_t Read(std::span<std::uint8_t> out);
    void Clear();

  private:
    std::array<std::uint8_t, kRingSize> bytes_{};
    std::size_t readIndex_ = 0;
    std::size_t count_ = 0;
};

}  // namespace zt::kbd
