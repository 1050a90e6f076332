#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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
    static constexpr std::uint32_t kNone = UINT32_MAX;
    // A table of 256 entries, one per byte value, of the numbers below; 0 stands for none.
    using ByByte = std::array<std::uint16_t, 256>;

    // The places in codes_ of the codes of two bytes or more that begin with these two bytes,
    // in table order; none when no code does.
    const std::vector<std::uint32_t>* LongerCodes(std::uint8_t first, std::uint8_t second) const;
    bool BeginsLongerCode(std::uint8_t first) const { return secondBytes_[first] != 0; }

    // Every code in table order.
    std::vector<TIndexedCode> codes_;
    // The first one-byte code of each byte (its place in codes_), kNone where there is none.
    std::array<std::uint32_t, 256> firstOneByteCode_ = MakeNone();
    // Per first byte of a longer code: 1 + its table in bySecondByte_.
    ByByte secondBytes_{};
    // Per second byte: 1 + the list in longerCodes_ of the codes with these first two bytes.
    std::vector<ByByte> bySecondByte_;
    std::vector<std::vector<std::uint32_t>> longerCodes_;

    static std::array<std::uint32_t, 256> MakeNone() {
        std::array<std::uint32_t, 256> none{};
        none.fill(kNone);
        return none;
    }
};

}  // namespace zt
