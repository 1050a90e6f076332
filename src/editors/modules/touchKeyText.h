#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

// The identifier of a touch-memory key as the user dialog shows it: two upper-case
// hexadecimal digits per byte, separated by single blanks, last byte first
// ("08 07 06 05 04 03 02 01" for the bytes 01 to 08).
inline constexpr std::size_t kTouchKeyBytes = 8;
// "HH " per byte, without the last blank.
inline constexpr std::size_t kTouchKeyTextLength = 3 * kTouchKeyBytes - 1;

// The text of an identifier. A key of 8 bytes or fewer shows all its bytes, last first; a
// longer one (from a file or a device) shows its first 8 bytes, as a key read is shown. No
// byte past the key's end is read.
std::string TouchKeyText(std::string_view key);

// The 8 bytes of an identifier text: the pairs of characters at 0, 3, ..., 21 must each be
// two hexadecimal digits (either case); the first pair is byte 7, the last byte 0. None when a
// pair is missing or not hexadecimal.
std::optional<std::string> ParseTouchKeyText(std::string_view text);

// Typing into the identifier: every character that is neither a hexadecimal digit, a blank nor
// the field's mark of an empty place becomes "0". The text with the replacements; none when
// nothing had to be replaced.
std::optional<std::string> ReplaceNonHexTyping(std::string_view text, char emptyPlace);

}  // namespace zt
