#pragma once

#include <cstdint>

namespace zt {

// The keys and mouse buttons held during an input event, as the primitives receive it.
enum class TShiftFlag : std::uint8_t {
    Shift = 1u << 0,
    Alt = 1u << 1,
    Ctrl = 1u << 2,
    Left = 1u << 3,
    Right = 1u << 4,
    Middle = 1u << 5,
    Double = 1u << 6,  // the press is the second of a double click
};

class TShiftState {
  public:
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag flag) : bits_(static_cast<std::uint8_t>(flag)) {}

    constexpr bool Has(TShiftFlag flag) const {
        return (bits_ & static_cast<std::uint8_t>(flag)) != 0;
    }
    constexpr TShiftState With(TShiftFlag flag) const {
        return FromBits(bits_ | static_cast<std::uint8_t>(flag));
    }
    constexpr TShiftState Without(TShiftFlag flag) const {
        return FromBits(bits_ & ~static_cast<std::uint8_t>(flag));
    }
    constexpr friend TShiftState operator|(TShiftState a, TShiftState b) {
        return FromBits(a.bits_ | b.bits_);
    }
    constexpr friend bool operator==(TShiftState, TShiftState) = default;

  private:
    static constexpr TShiftState FromBits(unsigned bits) {
        TShiftState state;
        state.bits_ = static_cast<std::uint8_t>(bits);
        return state;
    }
    std::uint8_t bits_ = 0;
};

constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) {
    return TShiftState(a) | TShiftState(b);
}

enum class TMouseButton : std::uint8_t { Left, Right, Middle };

// The one mouse state shared by every project window.
enum class TDragState : std::uint8_t {
    Idle = 0,
    RubberBand = 1,
    Pressed = 2,   // the left button is down on a selectable primitive
    Dragging = 3,  // key data are being moved
};

// What keeps a rubber band going: Alt, as on every platform the program knows, or the middle
// mouse button, which window managers that take Alt with a drag for moving windows leave to
// the program.
enum class TBandHold : std::uint8_t { Alt, MiddleButton };

// Key codes that the picture itself reacts to (virtual-key codes, as the primitives get them).
inline constexpr int kVkEscape = 0x1B;
inline constexpr int kVkAlt = 0x12;

}  // namespace zt
