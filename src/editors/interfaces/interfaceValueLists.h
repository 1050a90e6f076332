#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// The drop-down lists and radio groups of the interface dialogs: each entry shows a text and
// stands for the value the data part stores. A stored value that no entry carries (from an
// older file or a device) is shown as the entry its list's rule picks; the dialogs write the
// value back only when the user chooses an entry. No widgets here.

struct TValueEntry {
    std::string text;
    std::int32_t value = 0;
};

struct TValueList {
    enum class Rule {
        // The entry with the stored value, else the fallback entry.
        Equal,
        // The last entry not above the stored value; the first when the value is below all.
        LastNotAbove,
        // The first entry not below the stored value; the first when the value is above all.
        FirstNotBelow,
    };

    std::vector<TValueEntry> entries;
    Rule rule = Rule::Equal;
    std::size_t fallback = 0;  // for Rule::Equal

    // The entry shown for a stored value (entries are in ascending order of value for the
    // two ordered rules).
    std::size_t ShownIndex(std::int32_t stored) const;
};

TValueList LayerCountList();
// Milliseconds shown, 0.1 ms stored.
TValueList InterCharDelayList();
TValueList ShortBaudRateList();
TValueList LongBaudRateList();
TValueList ParityList();
// Repeats per second shown, the period in milliseconds stored.
TValueList RepeatRateList();
TValueList RepeatDelayList();
// Seconds shown, steps of 0.16 s stored.
TValueList LedBlinkPeriodList();

inline constexpr std::int32_t kLowestBusAddress = 1;
inline constexpr std::int32_t kHighestBusAddress = 254;
// A typed bus address that can be given to a device: decimal digits only, 1..254 (0 is no
// address and 255 the bus's broadcast); nothing for any other text.
std::optional<std::int32_t> ParseBusAddress(std::string_view text);

}  // namespace zt
