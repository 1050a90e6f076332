// A font text file as the font upload reads it: any bytes at all. Whatever the file holds,
// the reader gives nothing, or seven bytes for each of at most 256 lines, every byte one of
// the file's fields; and a file the editor writes from those bytes reads back to them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "editors/display/fontText.h"
#include "model/dataVFD.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The first 128 characters of the table as the upper half of a font, written and read again.
void CheckRoundTrip(const std::vector<std::uint8_t>& table) {
    zt::TFontMatrix font;
    const std::size_t count = std::min<std::size_t>(table.size() / 7, 128);
    for (std::size_t i = 0; i < count; ++i) {
        auto& rows = font.Glyphs[0x80 - zt::TFontMatrix::kFirstCode + i];
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(i * 7), 7, rows.begin());
    }
    const std::string written = zt::WriteFontText(font);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(written.data());
    const auto read = zt::ReadFontText(std::span(bytes, written.size()));
    Require(read.has_value() && read->size() == 128 * 7);
    Require(std::equal(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(count * 7),
                       read->begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<std::vector<std::uint8_t>> table =
        zt::ReadFontText(std::span<const std::uint8_t>(data, size));
    if (!table) {
        return 0;
    }
    Require(!table->empty() && table->size() % 7 == 0);
    Require(table->size() <= zt::font_text::kMaxBytes);
    // Each line holds at least its 35 field characters and, but for the last, its end.
    Require(table->size() / 7 * zt::font_text::kLineStart <= size);
    CheckRoundTrip(*table);
    return 0;
}
