// What the interface dialogs' lists show for a stored value, and which typed bus addresses
// they take.

#include "editors/interfaces/interfaceValueLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace zt {
namespace {

// ShownIndex maps a stored value to the entry shown for it: as the cases show, a value below a
// list's first entry shows that entry, one above its last shows the last, and unlisted baud rates,
// parities and blink periods show a fixed entry of their list.
TEST(InterfaceValueLists, ShowTheEntryTheirRulePicksForAStoredValue) {
    struct Case {
        const char* list;
        std::function<TValueList()> make;
        std::int32_t stored;
        const char* shown;
    };
    const Case cases[] = {
        {"layer count", LayerCountList, 3, "3"},
        {"layer count below the list", LayerCountList, 0, "1"},
        {"layer count above the list", LayerCountList, 9, "4"},
        {"delay between entries", InterCharDelayList, 30, "1,6"},
        {"delay below the first entry", InterCharDelayList, 5, "1,6"},
        {"delay on an entry", InterCharDelayList, 32, "3,2"},
        {"delay above the last entry", InterCharDelayList, 1000, "24"},
        {"short baud rate unlisted", ShortBaudRateList, 115200, "19200"},
        {"short baud rate listed", ShortBaudRateList, 9600, "9600"},
        {"long baud rate listed", LongBaudRateList, 115200, "115200"},
        {"long baud rate unlisted", LongBaudRateList, 14400, "2400"},
        {"parity mark", ParityList, 3, "MARK"},
        {"parity unknown", ParityList, 9, "NONE"},
        {"repeat rate between periods", RepeatRateList, 60, "15"},
        {"repeat rate slower than all", RepeatRateList, 600, "30"},
        {"repeat delay above all", RepeatDelayList, 2000, "250 ms"},
        {"repeat delay between entries", RepeatDelayList, 600, "750 ms"},
        {"blink period listed", LedBlinkPeriodList, 13, "2.08s"},
        {"blink period unlisted", LedBlinkPeriodList, 0, "0.80s"},
    };
    for (const Case& c : cases) {
        const TValueList list = c.make();
        // at() throws when ShownIndex returns an index past the entries, so such an index fails
        // the test instead of reading outside the list.
        EXPECT_EQ(list.entries.at(list.ShownIndex(c.stored)).text, c.shown) << c.list;
    }
}

// The entries are in display order while each keeps the number the device uses, so an entry's
// index and its value differ.
TEST(InterfaceValueLists, ParityEntriesKeepTheDevicesNumbering) {
    const TValueList parity = ParityList();
    ASSERT_EQ(parity.entries.size(), 5U);
    // MARK is stored as 3 but is the second entry.
    EXPECT_EQ(parity.ShownIndex(3), 1U);
    const std::int32_t expected[] = {0, 3, 4, 2, 1};
    for (std::size_t i = 0; i < parity.entries.size(); ++i) {
        EXPECT_EQ(parity.entries[i].value, expected[i]) << parity.entries[i].text;
    }
}

// ParseBusAddress takes only plain decimal digits worth 1 to 254; leading zeros pass, while signs,
// spaces, a hex prefix, trailing letters and an eleven-digit number are refused.
TEST(InterfaceValueLists, TakeOnlyBusAddressesADeviceCanHave) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> address;
    };
    const Case cases[] = {
        {"1", 1},
        {"254", 254},
        {"042", 42},
        {"255", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"+5", std::nullopt},
        {"-1", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"0x10", std::nullopt},
        {"12a", std::nullopt},
        {"99999999999", std::nullopt},
    };
    // Quotes the text in the failure message so the cases with spaces and the empty text can be
    // told apart.
    for (const Case& c : cases) {
        EXPECT_EQ(ParseBusAddress(c.text), c.address) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace zt
