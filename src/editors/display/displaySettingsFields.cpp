/*
 * Converts the display settings between their stored form and what the dialog's controls show:
 * list indexes with a fallback, and the minutes field's text.
 */
#include "editors/display/displaySettingsFields.h"

#include <charconv>

namespace zt::display_fields {
namespace {

constexpr std::size_t kMinuteDigits = 2;

}  // namespace

// Examples: stored 6 with 13 entries gives 6; stored 13 or -1 gives the fallback.
int ShownIndex(std::int32_t stored, std::size_t count, std::int32_t fallback) {
    return stored >= 0 && static_cast<std::size_t>(stored) < count ? stored : fallback;
}

std::optional<std::int32_t> SaverMinutes(std::string_view digits) {
    if (digits.empty() || digits.size() > kMinuteDigits) {
        return std::nullopt;
    }
    std::int32_t minutes = 0;
    const char* end = digits.data() + digits.size();
    // from_chars skips no spaces and accepts a minus sign. So " 5" and "5x" fail, and "-1" parses
    // but is then rejected for being negative.
    const auto [stop, error] = std::from_chars(digits.data(), end, minutes);
    if (error != std::errc{} || stop != end || minutes < 0) {
        return std::nullopt;
    }
    return minutes;
}

}  // namespace zt::display_fields
