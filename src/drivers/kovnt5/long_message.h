#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zt::kovnt5 {

// A long message as a device sends it: packed into make codes, six data bits in each of
// three codes and the top two bits of all three in the fourth. The first two bytes of the
// message hold its length L (little-endian); the message is complete once L + 1 bytes are
// gathered.
class LongMessagePacker {
  public:
    static constexpr std::size_t kBufferSize = 1024;
    // Bytes beyond this many are dropped.
    static constexpr std::size_t kMaxGathered = 0x3FD;

    void Clear();
    // Takes the next make code; every fourth one completes three bytes.
    void Feed(std::uint16_t makeCode);
    bool Complete() const;
    std::span<const std::uint8_t> Gathered() const {
        return std::span<const std::uint8_t>(work_).first(length_);
    }

  private:
    void Append(std::uint8_t byte);

    std::array<std::uint8_t, kBufferSize> work_{};
    std::size_t length_ = 0;
    std::array<std::uint8_t, 4> quad_{};
    std::size_t quadCount_ = 0;
};

}  // namespace zt::kovnt5
