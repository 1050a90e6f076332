// Writes the seed corpus of the font text fuzz target: a file the font editor writes, its
// variants the reader takes (line feeds alone, the Cyrillic x, comments of any length, both
// tables) and a few it refuses.
//   zeptool-font-text-seeds <folder>      (the corpus lives in fuzz/corpus/font_text/)

#include <string>

#include "editors/display/fontText.h"
#include "model/dataVFD.h"
#include "support/seed_writer.h"

namespace {

void Write(const zt::testing::SeedFolder& seeds, const std::string& name, const std::string& text) {
    seeds.Write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void WriteSeeds(const zt::testing::SeedFolder& seeds) {
    zt::TFontMatrix font;
    for (std::size_t i = 0; i < zt::TFontMatrix::kGlyphCount; ++i) {
        for (std::size_t row = 0; row < 7; ++row) {
            font.Glyphs[i][row] = static_cast<std::uint8_t>((i * 7 + row) & 0x1F);
        }
    }
    const std::string written = zt::WriteFontText(font);
    Write(seeds, "written_by_the_editor", written);
    Write(seeds, "both_tables", written + written);
    Write(seeds, "line_feeds_alone", Replaced(written, "\r\n", "\n"));
    Write(seeds, "cyrillic_x", Replaced(written.substr(0, 53 * 4), "0x", "0\xF5"));
    Write(seeds, "long_comments",
          Replaced(written.substr(0, 53 * 3), "//", "// a longer comment //"));
    Write(seeds, "bad_lower_case", Replaced(written.substr(0, 53 * 2), "0x0A", "0x0a"));
    Write(seeds, "bad_carriage_returns_alone", Replaced(written.substr(0, 53 * 3), "\r\n", "\r"));
    Write(seeds, "bad_short_line", "0x1F,0x10,0x10,0x1E,0x10,0x10,0x1F\r\n");
}

}  // namespace

int main(int argc, char** argv) {
    return zt::testing::RunSeedWriter(argc, argv, WriteSeeds);
}
