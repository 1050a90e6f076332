#pragma once

#include <string>
#include <string_view>

namespace zt {

// Device and file texts are single-byte Windows-1251 strings; the user interface works in
// UTF-8. These two functions are the only crossing between the two.

// Every byte has a character, so this never fails.
std::string Cp1251ToUtf8(std::string_view bytes);

// A character that Windows-1251 cannot hold (or a malformed UTF-8 sequence) becomes '?';
// lossless, when given, tells whether that happened.
std::string Utf8ToCp1251(std::string_view utf8, bool* lossless = nullptr);

// The same crossing one character at a time, for callers that hold text in another form
// (the XML project files): the Unicode code point of a byte, and the byte of a code point or
// -1 when Windows-1251 has none.
char32_t Cp1251CodePoint(unsigned char byte);
int Cp1251Byte(char32_t codePoint);

}  // namespace zt
