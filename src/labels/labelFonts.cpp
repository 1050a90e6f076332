/*
 * Turns label font data into Qt fonts and label bytes into characters. PixelSize converts points
 * at a scale to whole pixels using the resolution given at construction. Get keeps the fonts made
 * from a name, pixel size and style in a bounded cache of 256 entries keyed by all three.
 * CharacterOf maps each Windows-1251 byte through a table built once on first use.
 */
#include "labels/labelFonts.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "base/cp1251.h"
#include "labels/labelString.h"

namespace zt {
namespace {

constexpr std::int32_t kSmallestDrawnSize = 1;
constexpr std::int32_t kLargestDrawnSize = 100;
constexpr double kPointsPerInch = 72.0;

// Each byte is decoded on its own; one that decodes to nothing becomes the replacement character,
// so every entry holds a character.
std::array<QChar, 256> MakeCharacterTable() {
    std::array<QChar, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        const char single = static_cast<char>(byte);
        const QString text = QString::fromStdString(Cp1251ToUtf8(std::string_view(&single, 1)));
        table[byte] = text.isEmpty() ? QChar(QChar::ReplacementCharacter) : text.front();
    }
    return table;
}

}  // namespace

// A resolution of zero or below falls back to 96.
TLabelFonts::TLabelFonts(double dotsPerInch) : dotsPerInch_(dotsPerInch > 0 ? dotsPerInch : 96) {}

int TLabelFonts::PixelSize(std::int32_t points, double scale) const {
    // Points are held to 1..100 before conversion: 150 points is drawn as 100.
    const double drawn = std::clamp(points, kSmallestDrawnSize, kLargestDrawnSize);
    // Half-way sizes go to the even neighbour, as every rounding of the label geometry does.
    const double pixels = std::nearbyint(drawn * scale * dotsPerInch_ / kPointsPerInch);
    // The pixel size is capped at 100000 before the cast and never falls below 1.
    return std::max(1, static_cast<int>(std::min(pixels, 100000.0)));
}

std::size_t TLabelFonts::KeyHash::operator()(const Key& key) const {
    const std::size_t name = std::hash<std::string>()(std::get<0>(key));
    // Equal keys always give equal hashes; size and style are shifted into the name's hash so they
    // also change it.
    return name ^ (static_cast<std::size_t>(std::get<1>(key)) << 3) ^
           (static_cast<std::size_t>(std::get<2>(key)) << 1);
}

const TLabelFonts::Font& TLabelFonts::Get(const std::string& name, int pixelSize,
                                          std::uint8_t style) {
    return fonts_.GetOrMake({name, pixelSize, style}, [&] {
        // Names are kept as Windows-1251 and converted to UTF-8 for Qt.
        QFont font(QString::fromStdString(Cp1251ToUtf8(name)));
        font.setPixelSize(std::max(pixelSize, 1));
        font.setBold((style & kLabelBold) != 0);
        font.setItalic((style & kLabelItalic) != 0);
        font.setUnderline((style & kLabelUnderline) != 0);
        return Font{font, QFontMetrics(font)};
    });
}

QChar TLabelFonts::CharacterOf(std::uint8_t byte) {
    // The table is built once, on the first call; a function-local static is initialized
    // thread-safely.
    static const std::array<QChar, 256> table = MakeCharacterTable();
    return table[byte];
}

}  // namespace zt
