#include "editors/display/fontText.h"

#include <algorithm>
#include <cstdio>

#include "files/file_io.h"
#include "model/checksums.h"
#include "model/dataVFD.h"

namespace zt {
namespace {

using namespace font_text;

constexpr std::uint8_t kCarriageReturn = '\r';
constexpr std::uint8_t kLineFeed = '\n';
// Windows-1251 "х", which an editor set to Russian puts in place of the Latin "x".
constexpr std::uint8_t kCyrillicX = 0xF5;

std::optional<std::uint8_t> UpperHexDigit(std::uint8_t character) {
    if (character >= '0' && character <= '9') {
        return static_cast<std::uint8_t>(character - '0');
    }
    if (character >= 'A' && character <= 'F') {
        return static_cast<std::uint8_t>(character - 'A' + 10);
    }
    return std::nullopt;
}

// One "0xHH," field; its first character is any hex digit, as the display's tools wrote it.
std::optional<std::uint8_t> FieldValue(std::span<const std::uint8_t> field) {
    const auto high = UpperHexDigit(field[2]);
    const auto low = UpperHexDigit(field[3]);
    if (!UpperHexDigit(field[0]) || (field[1] != 'x' && field[1] != kCyrillicX) || !high || !low ||
        field[4] != ',') {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*high * 16 + *low);
}

// Appends the seven bytes of one line (without its end); false when it is not one.
bool ReadLine(std::span<const std::uint8_t> line, std::vector<std::uint8_t>& bytes) {
    if (line.size() < kLineStart ||
        std::find(line.begin(), line.end(), kCarriageReturn) != line.end()) {
        return false;
    }
    for (std::size_t start = 0; start < kLineStart; start += kFieldLength) {
        const auto value = FieldValue(line.subspan(start, kFieldLength));
        if (!value) {
            return false;
        }
        bytes.push_back(*value);
    }
    return true;
}

}  // namespace

std::string WriteFontText(const TFontMatrix& font) {
    std::string text;
    char field[32];
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const auto& rows = font.Glyphs[static_cast<std::size_t>(code - TFontMatrix::kFirstCode)];
        for (const std::uint8_t row : rows) {
            std::snprintf(field, sizeof field, "0x%02X,", row);
            text += field;
        }
        std::snprintf(field, sizeof field, " //0x0000 0x%04X", code);
        text += field;
        text += "\r\n";
    }
    return text;
}

int WriteFontTextFile(const std::string& fileName, const TFontMatrix& font) {
    return WriteWholeFile(fileName, AsBytes(WriteFontText(font)));
}

std::optional<std::vector<std::uint8_t>> ReadFontText(std::span<const std::uint8_t> file) {
    std::vector<std::uint8_t> bytes;
    std::size_t lines = 0;
    while (!file.empty()) {
        const auto end = std::find(file.begin(), file.end(), kLineFeed);
        const bool ended = end != file.end();
        std::span<const std::uint8_t> line(file.begin(), end);
        file = ended ? file.subspan(line.size() + 1) : std::span<const std::uint8_t>{};
        // A carriage return belongs to the line's end only right before its line feed.
        if (ended && !line.empty() && line.back() == kCarriageReturn) {
            line = line.first(line.size() - 1);
        }
        if (++lines > kMaxLines || !ReadLine(line, bytes)) {
            return std::nullopt;
        }
    }
    if (lines == 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace zt
