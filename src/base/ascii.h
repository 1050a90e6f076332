#pragma once

#include <algorithm>
#include <string_view>

namespace zt {

// Key names and file extensions are plain ASCII and compared without regard to case; bytes
// outside a-z (including Windows-1251 letters) compare exactly.
constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

}  // namespace zt
