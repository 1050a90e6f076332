#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The key-label string: a key-cap label as one byte string (Windows-1251 text), stored in the
// keys and in the project files. Formatting travels as escape commands between the
// characters:
//
//   0x0D              ends a paragraph
//   0x20..0xFF        one character (0x20, the space, is where a line may wrap)
//   any other byte    an escape: the next byte is a command, its operand follows
//
//   command  operand             effect on what follows
//   0x01     n                   font size round(n * 96 / 333) (older files; never written)
//   0x02     a                   the paragraph's alignment: 0 left, 1 right, 2 centre
//   0x03     4 bytes             text colour, a Windows colour value 0x00BBGGRR
//   0x04     n, then n bytes     font name
//   0x05     4 bytes             background of the whole label (written first, at most once)
//   0x06     b                   bold on (b != 0) or off
//   0x07     b                   italic on or off
//   0x08     b                   underline on or off
//   0x09     b                   nothing (never written)
//   0x0A     n                   font size in points
//
// Operands are little-endian. A command byte that is 0x00 or above 0x0A ends the escape at
// once and is read again as the next byte. The writer always escapes with 0x00.

// Style bits of a character.
inline constexpr std::uint8_t kLabelBold = 1;
inline constexpr std::uint8_t kLabelItalic = 2;
inline constexpr std::uint8_t kLabelUnderline = 4;

// Paragraph alignments as the string stores them.
inline constexpr std::uint8_t kLabelAlignLeft = 0;
inline constexpr std::uint8_t kLabelAlignRight = 1;
inline constexpr std::uint8_t kLabelAlignCentre = 2;

inline constexpr std::uint32_t kLabelWhite = 0xFFFFFF;

// How one character (or paragraph end) is drawn. Every string starts from the defaults.
struct LabelFormat {
    std::string FontName = "Courier New";  // Windows-1251 bytes
    std::int32_t FontSize = 10;            // points; kept as read, even outside 1..100
    std::uint8_t Style = 0;                // kLabelBold | kLabelItalic | kLabelUnderline
    std::uint32_t Color = 0;               // a Windows colour value, all four bytes kept

    friend bool operator==(const LabelFormat&, const LabelFormat&) = default;
};

struct LabelCharacter {
    std::uint8_t Char = 0x20;
    LabelFormat Format;

    friend bool operator==(const LabelCharacter&, const LabelCharacter&) = default;
};

struct LabelParagraph {
    std::uint8_t Alignment = kLabelAlignCentre;
    std::vector<LabelCharacter> Characters;
    // The paragraph's end carries the format that was current where it stands: an empty line
    // is as high as that format's font.
    LabelFormat BreakFormat;

    friend bool operator==(const LabelParagraph&, const LabelParagraph&) = default;
};

// A label read from its string: one or more paragraphs on one background. The last
// paragraph's end is not part of the string (the string never ends with it).
struct KeyLabel {
    std::uint32_t Background = kLabelWhite;
    std::vector<LabelParagraph> Paragraphs{LabelParagraph{}};

    friend bool operator==(const KeyLabel&, const KeyLabel&) = default;
};

// Reads any byte string without reading past its end and without refusing anything: unknown
// commands and alignments are skipped as described above, and a command cut off by the end of
// the string is ignored. Each paragraph after a paragraph end starts with the alignment of the
// one before it.
KeyLabel ReadKeyLabel(std::string_view bytes);

// Writes the label in its shortest form: the background when it is not white, then for every
// character and paragraph end only the commands that change something (alignment at the start
// of a paragraph, then colour, size, font name and style). A label in the defaults is its
// plain text with 0x0D between paragraphs. Sizes are held to 0..255 and font names to 255
// bytes, the most one command byte can carry.
std::string WriteKeyLabel(const KeyLabel& label);

// The shortest form of a string: what WriteKeyLabel(ReadKeyLabel(bytes)) gives.
std::string CanonicalKeyLabel(std::string_view bytes);

}  // namespace zt
