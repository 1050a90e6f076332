#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zt {

class TFontMatrix;

// The font text file: a display's Katakana and Slavonic character tables as text, one line
// per character, each of the seven dot rows (top first, bit 4 the leftmost dot) as "0xHH,":
//   0x1F,0x10,0x10,0x1E,0x10,0x10,0x1F, //0x0000 0x0080
// The font editor writes the characters 0x80..0xFF of a project's font; the font upload reads
// such a file and writes its bytes, in file order, into the display's tables.
namespace font_text {
inline constexpr int kFirstCode = 0x80;
inline constexpr int kLastCode = 0xFF;
// What a line must hold: seven fields of five characters; anything after them is a comment.
inline constexpr std::size_t kFieldLength = 5;
inline constexpr std::size_t kLineStart = 7 * kFieldLength;
inline constexpr std::size_t kMaxLines = 256;
inline constexpr std::size_t kMaxBytes = kMaxLines * 7;  // both tables: 1792
}  // namespace font_text

// The file of the font's characters 0x80..0xFF: 128 lines ending with CR LF, each with the
// character's code as its comment.
std::string WriteFontText(const TFontMatrix& font);

// Writes that text into a file, replacing it atomically: 0, or the result code of the failure
// (105, 106), which leaves an old file as it was.
int WriteFontTextFile(const std::string& fileName, const TFontMatrix& font);

// The table bytes of a font text file, seven a line in file order. Nothing when the file is
// not one: no line at all, more than 256 lines, a line shorter than its seven fields, a field
// that is not a hex digit, "x" (or the Windows-1251 Cyrillic letter that looks like it, 0xF5),
// two upper-case hex digits and a comma, or a carriage return that does not end a line. Lines
// end with LF or CR LF; the last one may lack its end.
std::optional<std::vector<std::uint8_t>> ReadFontText(std::span<const std::uint8_t> file);

}  // namespace zt
