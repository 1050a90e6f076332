/*
 * Converts text between Windows-1251 and the display's byte set, which is code page 866 with the
 * hard and soft signs exchanged. Bytes below 0xC0 go to the display unchanged. On the way back,
 * bytes outside 866's two Cyrillic runs come back unchanged. The text functions convert byte by
 * byte, keeping the length.
 */
#include "comm/display/display_codepage.h"

namespace zt {
namespace {

// Windows-1251: А..Я at 0xC0..0xDF, а..п at 0xE0..0xEF, р..я at 0xF0..0xFF.
constexpr std::uint8_t kCp1251CapitalA = 0xC0;
constexpr std::uint8_t kCp1251SmallEr = 0xF0;
// Code page 866: А..п at 0x80..0xAF in one run, р..я at 0xE0..0xEF.
constexpr std::uint8_t kCp866CapitalA = 0x80;
constexpr std::uint8_t kCp866SmallP = 0xAF;
constexpr std::uint8_t kCp866SmallEr = 0xE0;
constexpr std::uint8_t kCp866SmallYa = 0xEF;

// The display's hard and soft signs, each at the other's place in code page 866.
constexpr std::uint8_t kCp866CapitalHardSign = 0x9A;
constexpr std::uint8_t kCp866CapitalSoftSign = 0x9C;
constexpr std::uint8_t kCp866SmallHardSign = 0xEA;
constexpr std::uint8_t kCp866SmallSoftSign = 0xEC;

std::uint8_t SwapSigns(std::uint8_t cp866) {
    switch (cp866) {
        case kCp866CapitalHardSign:
            return kCp866CapitalSoftSign;
        case kCp866CapitalSoftSign:
            return kCp866CapitalHardSign;
        case kCp866SmallHardSign:
            return kCp866SmallSoftSign;
        case kCp866SmallSoftSign:
            return kCp866SmallHardSign;
        default:
            return cp866;
    }
}

}  // namespace

// For example, 0xC0 gives 0x80, and 0xF0 gives 0xE0. 0xDA maps to 0x9A, which the sign swap turns
// into 0x9C.
std::uint8_t DisplayByteOf(std::uint8_t cp1251) {
    if (cp1251 < kCp1251CapitalA) {
        return cp1251;
    }
    const std::uint8_t cp866 =
        cp1251 < kCp1251SmallEr
            ? static_cast<std::uint8_t>(kCp866CapitalA + (cp1251 - kCp1251CapitalA))
            : static_cast<std::uint8_t>(kCp866SmallEr + (cp1251 - kCp1251SmallEr));
    return SwapSigns(cp866);
}

// Swapping first undoes the last step of DisplayByteOf: 0x9C becomes 0x9A, and 0xC0 + 0x1A gives
// 0xDA.
std::uint8_t Cp1251ByteOf(std::uint8_t displayByte) {
    const std::uint8_t cp866 = SwapSigns(displayByte);
    if (cp866 >= kCp866CapitalA && cp866 <= kCp866SmallP) {
        return static_cast<std::uint8_t>(kCp1251CapitalA + (cp866 - kCp866CapitalA));
    }
    if (cp866 >= kCp866SmallEr && cp866 <= kCp866SmallYa) {
        return static_cast<std::uint8_t>(kCp1251SmallEr + (cp866 - kCp866SmallEr));
    }
    return displayByte;
}

// Each char is taken as an unsigned byte, so Cyrillic letters above 0x7F convert rather than
// sign-extend.
std::vector<std::uint8_t> ToDisplayText(std::string_view cp1251) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(cp1251.size());
    for (const char c : cp1251) {
        bytes.push_back(DisplayByteOf(static_cast<std::uint8_t>(c)));
    }
    return bytes;
}

// Produces one char per display byte, the reverse of ToDisplayText for the letters it converts.
std::string FromDisplayText(const std::vector<std::uint8_t>& displayBytes) {
    std::string text;
    text.reserve(displayBytes.size());
    for (const std::uint8_t byte : displayBytes) {
        text.push_back(static_cast<char>(Cp1251ByteOf(byte)));
    }
    return text;
}

}  // namespace zt
