#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zt::display_fields {

// The display's international character sets (codes 0x00..0x7F) and code pages (0x80..0xFF),
// in the order of the indexes the settings store.
inline constexpr std::array<const char*, 13> kFontSets{
    "U.S.A", "France", "Germany", "U.K.",       "Denmark I", "Sweden", "Italy",
    "Spain", "Japan",  "Norway",  "Denmark II", "Slavonic",  "Russia"};
inline constexpr std::array<const char*, 8> kCodePages{"PC437", "Katakana", "PC858",  "PC860",
                                                       "PC863", "PC865",    "Russia", "Slavonic"};

// The entry a list shows for a stored index: the index itself when the list has it, else the
// fallback (a setting read from a device that names no table of the list).
int ShownIndex(std::int32_t stored, std::size_t count, std::int32_t fallback);

// The screen saver's minutes as typed (at most two digits, "05" is 5); nothing for an empty
// or other field.
std::optional<std::int32_t> SaverMinutes(std::string_view digits);

}  // namespace zt::display_fields
