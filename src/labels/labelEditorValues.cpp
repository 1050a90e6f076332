#include "labels/labelEditorValues.h"

#include <algorithm>
#include <string>

#include "base/cp1251.h"

namespace zt {
namespace {

// Entries 1..39 as RGB values; labels keep colours as Windows values, red and blue exchanged.
constexpr std::array<std::uint32_t, kPaletteEntries - 1> kPaletteRgb{
    0x800000, 0xFF0000, 0xFF00FF, 0xFF99CC, 0x993300,  //
    0xFF6600, 0xFF9900, 0xFFCC00, 0xFFCC99, 0x333300,  //
    0x808000, 0x99CC00, 0xFFFF00, 0xFFFF99, 0x003300,  //
    0x008000, 0x339966, 0x00FF00, 0xCCFFCC, 0x003366,  //
    0x008080, 0x33CCCC, 0x00FFFF, 0xCCFFFF, 0x000080,  //
    0x0000FF, 0x3366FF, 0x00CCFF, 0x99CCFF, 0x333399,  //
    0x666699, 0x800080, 0x993366, 0xCC99FF, 0x333333,  //
    0x808080, 0x999999, 0xC0C0C0, 0xFFFFFF,
};

constexpr std::size_t kMaxFontNameBytes = 255;

// A family that several foundries make is listed as "Family [foundry]". A label names the
// family alone: that is the name other machines know it by.
QString WithoutFoundry(const QString& family) {
    if (family.endsWith(QLatin1Char(']'))) {
        const qsizetype bracket = family.lastIndexOf(QStringLiteral(" ["));
        if (bracket > 0) {
            return family.left(bracket);
        }
    }
    return family;
}

}  // namespace

std::optional<std::int32_t> ParseLabelFontSize(const QString& text) {
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (!number) {
        return std::nullopt;
    }
    return std::clamp(value, kLabelSmallestSize, kLabelLargestSize);
}

QStringList OfferedLabelFontNames(const QStringList& families) {
    QStringList offered;
    for (const QString& listed : families) {
        const QString family = WithoutFoundry(listed);
        bool lossless = false;
        const std::string bytes = Utf8ToCp1251(family.toStdString(), &lossless);
        if (lossless && !bytes.empty() && bytes.size() <= kMaxFontNameBytes) {
            offered.append(family);
        }
    }
    offered.removeDuplicates();
    return offered;
}

std::uint32_t PaletteColour(int entry) {
    if (entry < 1 || entry >= kPaletteEntries) {
        return 0;
    }
    const std::uint32_t rgb = kPaletteRgb[static_cast<std::size_t>(entry - 1)];
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace zt
