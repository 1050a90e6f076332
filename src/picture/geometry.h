#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zt {

// Rounds to the nearest integer with ties to even (2.5 -> 2, 7.5 -> 8), as the picture's
// coordinates are rounded; the result is held to the 32-bit range. The program never changes
// the floating-point rounding mode, whose default rounds this way.
inline std::int32_t RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::nearbyint(value), kLow, kHigh));
}

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;

    friend constexpr bool operator==(TPoint, TPoint) = default;
};

struct TSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    friend constexpr bool operator==(TSize, TSize) = default;
};

// A rectangle whose right and bottom edges lie just outside it: a point is inside when
// Left <= x < Right and Top <= y < Bottom.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    constexpr std::int32_t Width() const { return Right - Left; }
    constexpr std::int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(std::int32_t x, std::int32_t y) const {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
    // Whether the two share at least one pixel.
    constexpr bool Intersects(const TRect& other) const { return !Intersection(other).IsEmpty(); }
    constexpr TRect Intersection(const TRect& other) const {
        return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom)};
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    constexpr TRect United(const TRect& other) const {
        if (IsEmpty()) {
            return other;
        }
        if (other.IsEmpty()) {
            return *this;
        }
        return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
    }
    constexpr TRect Offset(std::int32_t dx, std::int32_t dy) const {
        return {Left + dx, Top + dy, Right + dx, Bottom + dy};
    }

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace zt
