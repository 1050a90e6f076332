#pragma once

#include <algorithm>
#include <cstdint>

namespace zt {

// A rectangle of an element edit, in pixels: Left and Top inside, Right and Bottom just outside,
// as the layout counts them (a line from LineTop to LineBottom is LineBottom - LineTop high).
struct EditRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    // Both have at least one pixel in common.
    bool Meets(const EditRect& other) const {
        return std::max(Left, other.Left) < std::min(Right, other.Right) &&
               std::max(Top, other.Top) < std::min(Bottom, other.Bottom);
    }
    friend bool operator==(const EditRect&, const EditRect&) = default;
};

// The scroll position along one axis that shows low..high (document pixels) in a view of the
// given size, moving as little as possible from position. A span that does not fit leaves the
// position as it is.
inline std::int32_t ScrollToShow(std::int32_t position, std::int32_t viewSize, std::int32_t low,
                                 std::int32_t high) {
    if (high - low >= viewSize) {
        return position;
    }
    if (low < position) {
        return low;
    }
    if (position + viewSize < high) {
        return high - viewSize;
    }
    return position;
}

}  // namespace zt
