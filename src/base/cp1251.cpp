/*
 * Converts between Windows-1251 bytes and UTF-8 by way of code points. Bytes below 0x80 stand for
 * themselves, 0xC0..0xFF for one contiguous Cyrillic range found by offset, and 0x80..0xBF for the
 * entries of a 64-element table that the reverse direction searches. UTF-8 is decoded one sequence
 * at a time, and each code point without a byte becomes '?'.
 */
#include "base/cp1251.h"

#include <array>
#include <cstdint>

namespace zt {
namespace {

// Unicode code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
// 0x98 has no character of its own and maps to the C1 control of the same value.
constexpr std::array<char32_t, 64> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

char32_t ByteToCodePoint(unsigned char byte) {
    if (byte < 0x80) {
        return byte;
    }
    if (byte < 0xC0) {
        return kHighHalf[byte - 0x80];
    }
    // 0xC0..0xFF are computed, not looked up: byte 0xC5 gives 0x0410 + 5 = U+0415.
    return 0x0410 + (byte - 0xC0);
}

// The byte of a code point, or -1 when Windows-1251 has none.
int CodePointToByte(char32_t cp) {
    if (cp < 0x80) {
        return static_cast<int>(cp);
    }
    // The inverse of that offset: U+0415 gives 0x15 + 0xC0 = 0xC5.
    if (cp >= 0x0410 && cp <= 0x044F) {
        return static_cast<int>(cp - 0x0410 + 0xC0);
    }
    // The rest of the upper half needs a linear search of the 64 entries; the index found is the
    // byte's offset from 0x80.
    for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
        if (kHighHalf[i] == cp) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at pos and advances pos; returns -1 for a malformed one
// (which then consumes a single byte).
std::int32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    std::int32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return -1;
    }
    // A sequence cut short by the end of the text consumes only its lead byte.
    if (pos + length > text.size()) {
        ++pos;
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        // On a bad continuation byte only the lead is consumed, so that byte is examined again as
        // a possible lead.
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += length;
    return cp;
}

}  // namespace

char32_t Cp1251CodePoint(unsigned char byte) {
    return ByteToCodePoint(byte);
}

int Cp1251Byte(char32_t codePoint) {
    return CodePointToByte(codePoint);
}

std::string Cp1251ToUtf8(std::string_view bytes) {
    std::string out;
    // One input byte yields one to three UTF-8 bytes; twice the input is a first guess, and the
    // string grows beyond it when needed.
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        AppendUtf8(out, ByteToCodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8, bool* lossless) {
    std::string out;
    out.reserve(utf8.size());
    bool exact = true;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::int32_t cp = DecodeUtf8(utf8, pos);
        // A malformed sequence (-1) skips the lookup and counts as a loss, like an unmappable
        // character.
        const int byte = cp < 0 ? -1 : CodePointToByte(static_cast<char32_t>(cp));
        if (byte < 0) {
            exact = false;
            out.push_back('?');
        } else {
            out.push_back(static_cast<char>(byte));
        }
    }
    // A '?' already in the input maps to itself, so lossless reports only substitutions.
    if (lossless != nullptr) {
        *lossless = exact;
    }
    return out;
}

}  // namespace zt
