/*
 * Builds the display's raw sequences as byte vectors, one sequence per call, ready to be written
 * onto the link as they are. Line texts are framed by ESC Q and a row letter and closed with a
 * carriage return.
 */
#include "comm/display/display_raw.h"

#include <algorithm>

namespace zt::display::raw {
namespace {

constexpr std::uint8_t kCharacterSet = '%';
constexpr std::uint8_t kLine = 'Q';
constexpr std::uint8_t kCursorTo = 'l';
constexpr std::uint8_t kCursorMove = '[';
constexpr std::uint8_t kCursorShown = '_';
constexpr std::uint8_t kUpperLine = 'A';
constexpr std::uint8_t kLowerLine = 'B';

}  // namespace

std::vector<std::uint8_t> ClearScreen() {
    return {kClearScreen};
}

std::vector<std::uint8_t> UserCharacters(bool on) {
    // The display's switch takes 0 for the user characters and 1 for the standard ones, so on maps
    // to 0.
    return {kEscape, kCharacterSet, static_cast<std::uint8_t>(on ? 0 : 1)};
}

std::vector<std::uint8_t> WriteLine(int row, std::span<const std::uint8_t> text) {
    // Four bytes besides the text: ESC, Q, the row letter and CR; a 3-byte text gives 7 bytes.
    std::vector<std::uint8_t> bytes(text.size() + 4);
    bytes[0] = kEscape;
    bytes[1] = kLine;
    // Any row other than 0 selects the lower line.
    bytes[2] = row == 0 ? kUpperLine : kLowerLine;
    std::copy(text.begin(), text.end(), bytes.begin() + 3);
    bytes.back() = kCarriageReturn;
    return bytes;
}

std::vector<std::uint8_t> MoveCursorTo(int column, int row) {
    // Converts the 0-based cell to the display's 1-based numbers: column 0, row 1 goes out as 1,
    // 2. The range is not checked.
    return {kEscape, kCursorTo, static_cast<std::uint8_t>(column + 1),
            static_cast<std::uint8_t>(row + 1)};
}

std::vector<std::uint8_t> MoveCursor(CursorMove move) {
    // The enum's letter goes out as it is, for example Left as 'D'.
    return {kEscape, kCursorMove, static_cast<std::uint8_t>(move)};
}

std::vector<std::uint8_t> ShowCursor(bool shown) {
    return {kEscape, kCursorShown, static_cast<std::uint8_t>(shown ? 1 : 0)};
}

}  // namespace zt::display::raw
