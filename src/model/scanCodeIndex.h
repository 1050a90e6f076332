#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace zt {

// A scan code of a table and the key or record number it stands for.
struct TIndexedCode {
    int Number = 0;
    bool IsMake = false;
    std::span<const std::uint8_t> Code;
};

// The codes of a table, found by the bytes that begin a buffer. A search gives what a walk
// over the table in its order gives: the first code that begins the buffer. Codes must be at
// least one byte long and live as long as the index.
class TScanCodeIndex {
  public:
    // Codes are added in table order.
    void Add(const TIndexedCode& code);

    struct Match {
        const TIndexedCode* Code = nullptr;
        // No code begins the buffer, but the buffer is the beginning of a longer code.
        bool Incomplete = false;
    };
    Match Find(std::span<const std::uint8_t> buffer) const;

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static std::uint16_t FirstTwo(std::span<const std::uint8_t> bytes) {
        return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    }

    // Every code in table order.
    std::vector<TIndexedCode> codes_;
    // The first one-byte code of each byte (its place in codes_), kNone where there is none.
    std::array<std::size_t, 256> firstOneByteCode_ = MakeNone();
    // Whether a code of two bytes or more begins with the byte.
    std::array<bool, 256> beginsLongerCode_{};
    // The codes of two bytes or more by their first two bytes, then their place in codes_.
    std::vector<std::pair<std::uint16_t, std::size_t>> byFirstTwo_;

    static std::array<std::size_t, 256> MakeNone() {
        std::array<std::size_t, 256> none{};
        none.fill(kNone);
        return none;
    }
};

}  // namespace zt
