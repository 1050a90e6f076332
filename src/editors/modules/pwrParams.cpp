/*
 * Checks the two values typed into the power module dialog without any locale-aware or stream
 * parsing: the delay by its digit count and range, and the access code by its length and allowed
 * digits.
 */
#include "editors/modules/pwrParams.h"

#include <algorithm>

namespace zt::pwr_params {
namespace {

constexpr std::size_t kMaxDelayDigits = 3;

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<std::int32_t> ParseSoftSwitchDelay(std::string_view text) {
    if (text.empty() || text.size() > kMaxDelayDigits ||
        !std::all_of(text.begin(), text.end(), IsDecimalDigit)) {
        return std::nullopt;
    }
    // At most three digits keep value at 999 or below, so nothing can overflow; "256" parses to
    // 256 and is refused.
    std::int32_t value = 0;
    for (const char digit : text) {
        value = value * 10 + (digit - '0');
    }
    if (value > kMaxSoftSwitchDelay) {
        return std::nullopt;
    }
    return value;
}

bool IsValidAccessCode(std::string_view text) {
    return text.size() <= kMaxAccessCodeLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '8'; });
}

}  // namespace zt::pwr_params
