#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zt::pwr_params {

// The power module's soft switching delay travels as one byte of milliseconds.
inline constexpr std::int32_t kMaxSoftSwitchDelay = 255;
// The access code of the module's local keys: at most eight presses of its keys 1 to 8.
inline constexpr std::size_t kMaxAccessCodeLength = 8;

// The delay as typed: one to three decimal digits and nothing else (no sign, no blanks, no
// other base), from 0 to 255. None otherwise.
std::optional<std::int32_t> ParseSoftSwitchDelay(std::string_view text);

// An access code as typed: up to eight characters, each a digit from 1 to 8; empty is allowed.
bool IsValidAccessCode(std::string_view text);

}  // namespace zt::pwr_params
