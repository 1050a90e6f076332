// The font text file: what the font editor writes, line for line, and what the font upload
// takes from a file (and what it refuses).

#include "editors/display/fontText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/dataVFD.h"

namespace zt {
namespace {

using Rows = std::array<std::uint8_t, TFontMatrix::kDotRows>;

// Glyphs is indexed from the font's first code, so a character code is shifted down by kFirstCode
// to pick its seven rows.
void SetGlyph(TFontMatrix& font, int code, const Rows& rows) {
    font.Glyphs[static_cast<std::size_t>(code - TFontMatrix::kFirstCode)] = rows;
}

// The reader takes bytes, so each char of the text becomes one byte with its value unchanged,
// escapes such as \xF5 included.
std::vector<std::uint8_t> FileBytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Repeat(const std::string& line, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

// A font whose first characters of the upper half are drawn, written by hand below.
void DrawSample(TFontMatrix& font) {
    // Three drawn glyphs: the first two codes of the upper half and its last, 0xFF, which are the
    // ends the next test compares line for line.
    SetGlyph(font, 0x80, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F});
    SetGlyph(font, 0x81, {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11});
    SetGlyph(font, 0xFF, {0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F, 0x1F});
    // Below the upper half: not part of the file.
    SetGlyph(font, 0x41, {0x04, 0x0A, 0x11, 0x1F, 0x11, 0x11, 0x11});
}

TEST(FontTextTest, TheEditorWritesTheUpperHalfLineByLineAsTheDisplayToolsRead) {
    TFontMatrix font;
    DrawSample(font);
    const std::string written = WriteFontText(font);

    const std::string head =
        "0x1F,0x10,0x10,0x1E,0x10,0x10,0x1F, //0x0000 0x0080\r\n"
        "0x0E,0x11,0x11,0x1F,0x11,0x11,0x11, //0x0000 0x0081\r\n"
        "0x00,0x00,0x00,0x00,0x00,0x00,0x00, //0x0000 0x0082\r\n";
    const std::string tail = "0x1F,0x1F,0x1F,0x1F,0x1F,0x1F,0x1F, //0x0000 0x00FF\r\n";
    // Every line is 53 bytes: seven fields of five characters (35), a comment of 16 and \r\n. The
    // 128 codes 0x80..0xFF make 6784 bytes. Undrawn 0x82 is written as seven zero fields, and 0x41
    // appears nowhere.
    EXPECT_EQ(written.size(), 128u * 53u);
    EXPECT_EQ(written.substr(0, head.size()), head);
    EXPECT_EQ(written.substr(written.size() - tail.size()), tail);
}

TEST(FontTextTest, AWrittenFileReadsBackAsTheGlyphsOfItsCharacters) {
    TFontMatrix font;
    DrawSample(font);
    // Each remaining code gets rows of its own, so a line read back in the wrong place shows up.
    // For 0x82 the first row is 0x82 & 0x1F = 0x02 and the last is (0x82 >> 3) & 0x1F = 0x10.
    for (int code = 0x82; code < 0xFF; ++code) {
        SetGlyph(font, code,
                 {static_cast<std::uint8_t>(code & 0x1F), 0x01, 0x02, 0x04, 0x08, 0x10,
                  static_cast<std::uint8_t>(code >> 3 & 0x1F)});
    }
    const std::string written = WriteFontText(font);

    const auto read = ReadFontText(FileBytesOf(written));
    ASSERT_TRUE(read);
    std::vector<std::uint8_t> expected;
    // The expected bytes are the seven rows of each code from 0x80 to 0xFF, one after another in
    // code order: 128 × 7 = 896.
    for (int code = 0x80; code <= 0xFF; ++code) {
        const Rows& rows = font.Glyphs[static_cast<std::size_t>(code - TFontMatrix::kFirstCode)];
        expected.insert(expected.end(), rows.begin(), rows.end());
    }
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(read->size(), 896u);
}

const std::string kLine = "0x1F,0x10,0x10,0x1E,0x10,0x10,0x1F, //0x0000 0x0080\r\n";
const std::string kFields = "0x1F,0x10,0x10,0x1E,0x10,0x10,0x1F,";

TEST(FontTextTest, ReadsOnlyFilesOfWholeLinesOfSevenFields) {
    struct Case {
        const char* name;
        std::string file;
        std::size_t bytes;  // 0: refused
    };
    // Accepted files give seven bytes per line. 256 lines is the most (1792 bytes), so 257 are
    // refused. The 34-character line is the fields cut before their last comma. The
    // carriage-return case ends one line with a lone \r before a whole line follows.
    const std::vector<Case> cases = {
        {"one line", kLine, 7},
        {"the fields alone", kFields + "\r\n", 7},
        {"text after the fields", kFields + " any comment at all\r\n", 7},
        {"line feeds alone", kFields + "\n" + kFields + "\n", 14},
        {"last line without its end", kLine + kFields, 14},
        {"the Cyrillic x",
         "0\xF5"
         "1F,0x10,0x10,0x1E,0x10,0x10,0x1F,\r\n",
         7},
        {"any hex digit before the x", "Fx1F,1x10,0x10,0x1E,0x10,0x10,0x1F,\r\n", 7},
        {"256 lines", Repeat(kLine, 256), 1792},
        {"257 lines", Repeat(kLine, 257), 0},
        {"an empty file", "", 0},
        {"an empty line", kLine + "\r\n" + kLine, 0},
        {"a line of 34 characters", kFields.substr(0, 34) + "\r\n", 0},
        {"lower-case hex digits", "0x1f,0x10,0x10,0x1E,0x10,0x10,0x1F,\r\n", 0},
        {"a capital X", "0X1F,0x10,0x10,0x1E,0x10,0x10,0x1F,\r\n", 0},
        {"a digit that is no hex digit", "0x1G,0x10,0x10,0x1E,0x10,0x10,0x1F,\r\n", 0},
        {"a field without its comma", "0x1F;0x10,0x10,0x1E,0x10,0x10,0x1F,\r\n", 0},
        {"three digits in a field", "0x1FF,0x10,0x10,0x1E,0x10,0x10,0x1F,\r\n", 0},
        {"a carriage return without its line feed", kLine.substr(0, 51) + "\r" + kLine, 0},
        {"lines ended by carriage returns alone", kFields + "\r" + kFields + "\r", 0},
        {"a byte order mark", "\xEF\xBB\xBF" + kLine, 0},
        {"a binary file", std::string("\x00\x01\x02\xFF\xFE", 5) + Repeat("\x80", 40), 0},
    };
    for (const Case& c : cases) {
        const auto read = ReadFontText(FileBytesOf(c.file));
        EXPECT_EQ(read.has_value(), c.bytes != 0) << c.name;
        // Every accepted case opens with the fields of kLine, so its first and fourth bytes are
        // 0x1F and 0x1E. Testing read as well guards the dereference when the acceptance check
        // itself has already failed.
        if (read && c.bytes != 0) {
            EXPECT_EQ(read->size(), c.bytes) << c.name;
            EXPECT_EQ((*read)[0], 0x1F) << c.name;
            EXPECT_EQ((*read)[3], 0x1E) << c.name;
        }
    }
}

}  // namespace
}  // namespace zt
