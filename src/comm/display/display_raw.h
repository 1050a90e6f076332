#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The display's raw sequences: bytes written straight onto the link, outside the frames of the
// display transport, which the display acts on without answering. Texts in them are in the
// display's code page already.
namespace zt::display::raw {

inline constexpr std::uint8_t kClearScreen = 0x0C;
inline constexpr std::uint8_t kEscape = 0x1B;
inline constexpr std::uint8_t kCarriageReturn = 0x0D;

inline constexpr int kColumns = 20;
inline constexpr int kRows = 2;

enum class CursorMove : std::uint8_t { Up = 'A', Down = 'B', Right = 'C', Left = 'D' };

// Clears the screen (and leaves line mode).
std::vector<std::uint8_t> ClearScreen();
// ESC % 0 turns the user-defined characters on, ESC % 1 back to the standard ones.
std::vector<std::uint8_t> UserCharacters(bool on);
// ESC Q A (row 0, the upper line) or B (row 1), the text, CR.
std::vector<std::uint8_t> WriteLine(int row, std::span<const std::uint8_t> text);
// ESC l with the column 1..20 and the row 1..2 of the 0-based cell.
std::vector<std::uint8_t> MoveCursorTo(int column, int row);
std::vector<std::uint8_t> MoveCursor(CursorMove move);
// ESC _ 1 shows the cursor, ESC _ 0 hides it.
std::vector<std::uint8_t> ShowCursor(bool shown);

}  // namespace zt::display::raw
