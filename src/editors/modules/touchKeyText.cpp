/*
 * Converts a touch-key identifier between its raw bytes and the hexadecimal text the dialog shows,
 * and cleans text as it is typed.
 */
#include "touchKeyText.h"

#include <algorithm>

namespace zt {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

std::optional<int> HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return std::nullopt;
}

}  // namespace

std::string TouchKeyText(std::string_view key) {
    const std::size_t shown = std::min(key.size(), kTouchKeyBytes);
    std::string text;
    text.reserve(kTouchKeyTextLength);
    // Counts down from shown - 1 to 0, so the bytes 01 02 give "02 01".
    for (std::size_t i = shown; i-- > 0;) {
        if (!text.empty()) {
            text += ' ';
        }
        const auto byte = static_cast<unsigned char>(key[i]);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

std::optional<std::string> ParseTouchKeyText(std::string_view text) {
    std::string key(kTouchKeyBytes, '\0');
    for (std::size_t pair = 0; pair < kTouchKeyBytes; ++pair) {
        // Pair k starts at 3k and needs both characters. Text of 22 characters fails at pair 7,
        // because at + 1 = 22 is not below the size; all 23 characters are needed.
        const std::size_t at = 3 * pair;
        if (at + 1 >= text.size()) {
            return std::nullopt;
        }
        const std::optional<int> high = HexValue(text[at]);
        const std::optional<int> low = HexValue(text[at + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        // The first pair becomes byte 7 and the last pair byte 0, the reverse of TouchKeyText.
        key[kTouchKeyBytes - 1 - pair] = static_cast<char>(*high << 4 | *low);
    }
    return key;
}

std::optional<std::string> ReplaceNonHexTyping(std::string_view text, char emptyPlace) {
    std::string fixed(text);
    bool replaced = false;
    for (char& c : fixed) {
        // Blanks and empty places are kept, so every character stays in its position.
        if (c != ' ' && c != emptyPlace && !HexValue(c)) {
            c = '0';
            replaced = true;
        }
    }
    if (!replaced) {
        return std::nullopt;
    }
    return fixed;
}

}  // namespace zt
