/*
 * Defines the value lists of the interface dialogs and how a stored value picks the shown entry.
 * Each factory builds (text, stored value) entries with a rule, in ascending value order for the
 * ordered rules. ShownIndex applies that rule when a dialog shows a field. Numeric lists come from
 * NumberList and the others are spelled out. ParseBusAddress checks a typed RS485 address against
 * the bus range.
 */
#include "interfaceValueLists.h"

#include <charconv>
#include <utility>

#include "model/dataInterfaces.h"

namespace zt {
namespace {

// The shown text is the decimal value itself; fallback matters only for Rule::Equal.
TValueList NumberList(const std::vector<std::int32_t>& values, TValueList::Rule rule,
                      std::size_t fallback = 0) {
    TValueList list{{}, rule, fallback};
    for (const std::int32_t value : values) {
        list.entries.push_back({std::to_string(value), value});
    }
    return list;
}

}  // namespace

std::size_t TValueList::ShownIndex(std::int32_t stored) const {
    switch (rule) {
        case Rule::Equal:
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].value == stored) {
                    return i;
                }
            }
            return fallback;
        // Scans every entry and keeps the last at or below stored. In InterCharDelayList, 100
        // keeps 96 (index 5); 10 matches nothing and index 0 stays.
        case Rule::LastNotAbove: {
            std::size_t shown = 0;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].value <= stored) {
                    shown = i;
                }
            }
            return shown;
        }
        // In RepeatRateList, 42 gives 45 ("22", index 3); anything above 500 falls through to
        // index 0.
        case Rule::FirstNotBelow:
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].value >= stored) {
                    return i;
                }
            }
            return 0;
    }
    // Reached only when rule holds a value outside the enum.
    return 0;
}

// Layer counts beyond the list (a damaged file) show as the nearest count.
TValueList LayerCountList() {
    // A stored 7 shows as 4, and a 0 as 1.
    return NumberList({1, 2, 3, 4}, TValueList::Rule::LastNotAbove);
}

TValueList InterCharDelayList() {
    // Stored in 0.1 ms units in steps of 16 (1.6 ms); the shown texts use a comma as the decimal
    // separator.
    return {{{"1,6", 16},
             {"3,2", 32},
             {"4,8", 48},
             {"6,4", 64},
             {"8", 80},
             {"9,6", 96},
             {"11,2", 112},
             {"12,8", 128},
             {"14,4", 144},
             {"16", 160},
             {"17,6", 176},
             {"19,2", 192},
             {"20,8", 208},
             {"22,4", 224},
             {"24", 240}},
            TValueList::Rule::LastNotAbove};
}

TValueList ShortBaudRateList() {
    // An unlisted stored rate shows as 19200, index 3.
    constexpr std::size_t k19200 = 3;
    return NumberList({2400, 4800, 9600, 19200, 38400}, TValueList::Rule::Equal, k19200);
}

TValueList LongBaudRateList() {
    // An unlisted stored rate shows as 2400, index 3.
    constexpr std::size_t k2400 = 3;
    return NumberList({300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200},
                      TValueList::Rule::Equal, k2400);
}

TValueList ParityList() {
    // The fallback is left at 0, so an unknown parity value shows as NONE.
    return {{{"NONE", kParityNone},
             {"MARK", kParityMark},
             {"SPACE", kParitySpace},
             {"EVEN", kParityEven},
             {"ODD", kParityOdd}},
            TValueList::Rule::Equal};
}

TValueList RepeatRateList() {
    // Each stored period is 1000 divided by the shown rate, rounded: 1000/30 gives 33, 1000/22
    // gives 45. The periods rise as the rates fall, which is the ascending order FirstNotBelow
    // needs.
    return {{{"30", 33},
             {"27", 37},
             {"25", 40},
             {"22", 45},
             {"20", 50},
             {"17", 59},
             {"15", 67},
             {"12", 83},
             {"10", 100},
             {"08", 125},
             {"06", 167},
             {"05", 200},
             {"04", 250},
             {"03", 333},
             {"02", 500}},
            TValueList::Rule::FirstNotBelow};
}

TValueList RepeatDelayList() {
    // An unlisted delay shows as the next longer one, e.g. 600 as 750; anything over 1000 shows as
    // 250.
    return {{{"250 ms", 250}, {"500 ms", 500}, {"750 ms", 750}, {"1000 ms", 1000}},
            TValueList::Rule::FirstNotBelow};
}

TValueList LedBlinkPeriodList() {
    // A stored step that is not 1..13 shows as index 4, which is step 5 (0.80s).
    constexpr std::size_t k080s = 4;
    TValueList list{{}, TValueList::Rule::Equal, k080s};
    constexpr std::int32_t kSteps = 13;
    constexpr std::int32_t kCentisecondsPerStep = 16;
    for (std::int32_t step = 1; step <= kSteps; ++step) {
        // Step 5 gives 80 centiseconds, formatted as "0." + "8" + "0" + "s" = "0.80s"; step 13
        // gives 208, which becomes "2.08s".
        const std::int32_t centiseconds = step * kCentisecondsPerStep;
        std::string text = std::to_string(centiseconds / 100) + ".";
        text += std::to_string(centiseconds % 100 / 10) + std::to_string(centiseconds % 10) + "s";
        list.entries.push_back({std::move(text), step});
    }
    return list;
}

std::optional<std::int32_t> ParseBusAddress(std::string_view text) {
    // Checked by hand first: from_chars would take a minus sign and stop at the first
    // character that is not a digit.
    constexpr std::size_t kMostDigits = 9;
    // Nine digits at most keeps the value below 2^31, so from_chars cannot overflow an int32.
    if (text.empty() || text.size() > kMostDigits) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    // The digit check means from_chars consumes the whole text, so its result is not inspected.
    std::from_chars(text.data(), text.data() + text.size(), value);
    // "007" parses to 7 and is accepted; "0" and "255" are refused.
    if (value < kLowestBusAddress || value > kHighestBusAddress) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zt
