#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The code page a customer display shows texts in. Device and project texts are Windows-1251
// bytes; the display takes the Russian letters (0xC0..0xFF) at their places in the DOS
// Cyrillic code page 866, except that it has the hard and the soft sign the other way round
// (Ъ/Ь and ъ/ь swapped), and everything else unchanged. Every text sent to a display (the
// greeting, the test windows' texts) goes through DisplayByteOf; texts read back from a display
// through Cp1251ByteOf, which undoes exactly the 64 letter codes.

std::uint8_t DisplayByteOf(std::uint8_t cp1251);
std::uint8_t Cp1251ByteOf(std::uint8_t displayByte);

std::vector<std::uint8_t> ToDisplayText(std::string_view cp1251);
std::string FromDisplayText(const std::vector<std::uint8_t>& displayBytes);

}  // namespace zt
