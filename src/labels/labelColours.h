#pragma once

#include <QColor>
#include <cstdint>

namespace zt {

// Labels keep their colours as Windows colour values (0x00BBGGRR), all four bytes, so that a
// label is written back as it was read. The top byte means nothing here: only the low three
// bytes are drawn.
inline QColor ColorOfLabelValue(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

inline std::uint32_t LabelValueOfColor(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) |
           static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}

}  // namespace zt
