#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zt {

// The QEL keyboard with 105 keys stores them as a 15 x 7 matrix (key index k = column * 7 +
// row) while the keyboard numbers its key positions in columns of 8: the first 91 keys sit in
// rows 0..6 of columns 0..12, key 91 at position 104, and keys 92..104 in row 7 of columns
// 0..12.
inline constexpr std::size_t kQelKeyCount = 105;

using TQelTable = std::array<std::uint16_t, kQelKeyCount>;

constexpr std::uint16_t QelPositionOf(std::size_t keyIndex) {
    if (keyIndex <= 90) {
        return static_cast<std::uint16_t>(8 * (keyIndex / 7) + keyIndex % 7);
    }
    if (keyIndex == 91) {
        return 104;
    }
    return static_cast<std::uint16_t>(8 * (keyIndex - 92) + 7);
}

// The device position of each key index.
inline constexpr TQelTable QelPositionTable = [] {
    TQelTable table{};
    for (std::size_t k = 0; k < kQelKeyCount; ++k) {
        table[k] = QelPositionOf(k);
    }
    return table;
}();

// The key index of each device position.
inline constexpr TQelTable QelKeyIndexTable = [] {
    TQelTable table{};
    for (std::size_t k = 0; k < kQelKeyCount; ++k) {
        table[QelPositionTable[k]] = static_cast<std::uint16_t>(k);
    }
    return table;
}();

}  // namespace zt
