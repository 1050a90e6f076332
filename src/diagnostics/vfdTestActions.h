#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "comm/display/display_raw.h"

namespace zt {

class Clock;
class DeviceBusy;
class Pump;
class TDeviceInfo;

// One write of a customer display test: a raw sequence straight onto the link, or the
// write-at-cursor command (its text and carriage return) through the display transport.
struct TVFDTestWrite {
    bool framed = false;
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const TVFDTestWrite&, const TVFDTestWrite&) = default;
};

// What one button of the display test sends, in order. Texts are Windows-1251 and go to the
// display in its code page; a user-defined-characters switch comes first where the display
// needs to know which characters the codes stand for.
using TVFDTestAction = std::vector<TVFDTestWrite>;

namespace vfd_test {

inline constexpr std::size_t kLineLength = 20;
inline constexpr std::size_t kPositionTextLength = 40;

TVFDTestAction ClearDisplay();
// row 0 the upper line, 1 the lower one.
TVFDTestAction SendLine(std::string_view cp1251, int row, bool userCharacters);
// From the cell at column 0..19 of row 0..1.
TVFDTestAction SendFromPosition(std::string_view cp1251, int column, int row, bool userCharacters);
// The code as it stands, not through the code page: it names a cell of the character table.
TVFDTestAction SendCharacter(std::uint8_t code, bool userCharacters);
TVFDTestAction MoveCursor(display::raw::CursorMove move);
TVFDTestAction ShowCursor(bool shown);

// "7" is 0x07 and "7F" 0x7F: one or two upper-case hex digits; nothing otherwise.
std::optional<std::uint8_t> CharacterCode(std::string_view hex);
// The position's column (0..19) and row (0..1) in decimal; nothing for an empty or other text.
std::optional<int> Column(std::string_view text);
std::optional<int> Row(std::string_view text);

}  // namespace vfd_test

// Runs one action on the display under test: holds the device for it (4 while another
// operation does), opens the device's protocol at its placement, makes the writes in order,
// each followed by the 200 ms the display takes to show it, stops at the first that fails,
// and closes the protocol again. The result of the open, of the first failing write, or of
// the close; 0 when all went through.
int RunVFDTestAction(DeviceBusy& busy, Clock& clock, Pump& pump, const TDeviceInfo& device,
                     const TVFDTestAction& action);

}  // namespace zt
