#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace zt {

// The zooms the key-label editor offers, in percent; it opens at 500 %.
inline constexpr std::array<int, 8> kLabelZooms{100, 150, 200, 250, 300, 500, 750, 1000};
inline constexpr int kLabelInitialZoom = 500;

// The sizes offered in the size box, in points; any size from 1 to 100 may be typed.
inline constexpr std::array<int, 12> kLabelFontSizes{8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 48, 72};
inline constexpr std::int32_t kLabelSmallestSize = 1;
inline constexpr std::int32_t kLabelLargestSize = 100;

// The size typed into the size box, held to 1..100; nothing for text that is no number.
std::optional<std::int32_t> ParseLabelFontSize(const QString& text);

// The families a label may name: those with a Windows-1251 name that the label string's
// length byte can carry (at most 255 bytes). Others could not be written into a label. Each
// family is offered once, by its plain name, also where several foundries make it.
QStringList OfferedLabelFontNames(const QStringList& families);

// The colour palette of the text and background buttons: 40 entries, shown in 8 columns of 5.
// Entry 0 is the free choice (the colour dialog); entries 1..39 are Windows colour values.
inline constexpr int kPaletteEntries = 40;
inline constexpr int kPaletteRows = 5;
std::uint32_t PaletteColour(int entry);

}  // namespace zt
