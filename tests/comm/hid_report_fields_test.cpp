// Values read out of input reports by their usages, as the HID functions of the system do for
// the card reader test: where each usage's elements lie, reports with and without ids, reports
// that are too short or of another id, and the card reader's swipes.

#include "comm/links/hid_report_fields.h"

#include <gtest/gtest.h>

#include "comm/links/hid_report_descriptor.h"
#include "comm/links/msr_hid_report.h"
#include "hid_descriptors.h"
#include "sim/card_reader.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using sim::CardReaderLayout;
using sim::SwipedTrack;

constexpr std::uint16_t kVendor = 0xFF00;

// A vendor collection: report 1 holds usages 1 and 2 over four 8-bit elements (so usage 2 is
// a three-element array), four bits of padding and a range 0x10..0x11 of 4-bit values;
// report 2 holds usage 3 (16 bits) on another page named by a four-byte Usage.
const Bytes kMixed{
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,  // vendor page, Collection
    0x85, 0x01,                                // Report ID 1
    0x75, 0x08, 0x95, 0x04, 0x09, 0x01, 0x09, 0x02, 0x81, 0x02,  // usages 1, 2 over 4 bytes
    0x75, 0x04, 0x95, 0x01, 0x81, 0x03,                          // 4 bits of padding
    0x95, 0x02, 0x19, 0x10, 0x29, 0x11, 0x81, 0x02,              // range 0x10..0x11, 4 bits
    0x85, 0x02, 0x75, 0x10, 0x95, 0x01,                          // Report ID 2, 16 bits
    0x0B, 0x03, 0x00, 0x0C, 0x00, 0x81, 0x02,                    // Usage (page 0x0C, 3)
    0xC0,
};

TEST(HidReportFieldsTest, UsagesFindTheirElementsInReportsOfTheirOwnId) {
    const auto layout = ReadHidInputLayout(kMixed);
    ASSERT_TRUE(layout.has_value());
    EXPECT_TRUE(layout->numberedReports);
    // Report 1: bytes 11 22 33 44, then padding 0x?5 with the range's first value in the upper
    // four bits, then the second value in the low four bits of the next byte.
    const Bytes report1{0x01, 0x11, 0x22, 0x33, 0x44, 0xA5, 0x0B};
    const Bytes report2{0x02, 0x34, 0x12};

    struct Case {
        std::uint16_t page;
        std::uint16_t usage;
        const Bytes& report;
        std::optional<std::uint32_t> value;
        std::optional<Bytes> array;
    };
    const Case cases[] = {
        {kVendor, 1, report1, 0x11, Bytes{0x11}},
        // The last usage takes every element left over: a value array.
        {kVendor, 2, report1, 0x22, Bytes{0x22, 0x33, 0x44}},
        {kVendor, 0x10, report1, 0xA, Bytes{0x0A}},
        {kVendor, 0x11, report1, 0xB, Bytes{0x0B}},
        {0x0C, 3, report2, 0x1234, Bytes{0x34, 0x12}},
        // A usage looked for in the other report, on another page, or not named at all.
        {kVendor, 1, report2, std::nullopt, std::nullopt},
        {0x0C, 3, report1, std::nullopt, std::nullopt},
        {kVendor, 3, report2, std::nullopt, std::nullopt},
        {kVendor, 0x12, report1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HidUsageValue(*layout, c.page, c.usage, c.report), c.value) << c.usage;
        EXPECT_EQ(HidUsageValueArray(*layout, c.page, c.usage, c.report), c.array) << c.usage;
    }
}

TEST(HidReportFieldsTest, AReportShorterThanTheDescriptorSaysGivesNoValueBeyondItsEnd) {
    const auto layout = ReadHidInputLayout(kMixed);
    ASSERT_TRUE(layout.has_value());
    const Bytes whole{0x01, 0x11, 0x22, 0x33, 0x44, 0xA5, 0x0B};
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::span<const std::uint8_t> cut(whole.data(), length);
        // Usage 0x11 lies in the last byte, usage 2's array ends in the fifth.
        EXPECT_FALSE(HidUsageValue(*layout, kVendor, 0x11, cut).has_value()) << length;
        EXPECT_EQ(HidUsageValueArray(*layout, kVendor, 2, cut).has_value(), length >= 5)
            << length;
    }
}

TEST(HidReportFieldsTest, AMalformedDescriptorOrAnOverlongReportHasNoLayout) {
    const Bytes truncated(kMixed.begin(), kMixed.end() - 4);
    EXPECT_FALSE(ReadHidInputLayout(truncated).has_value());
    const Bytes unbalanced{0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02};
    EXPECT_FALSE(ReadHidInputLayout(unbalanced).has_value());

    // Two collections, each within the longest report, whose fields share one report: together
    // they would ask for a buffer twice that long.
    const Bytes longest{0xA1, 0x01, 0x75, 0x08, 0x96, 0xFF, 0xFF, 0x09, 0x01, 0x81, 0x02, 0xC0};
    Bytes twice = longest;
    twice.insert(twice.end(), longest.begin(), longest.end());
    ASSERT_TRUE(ReadHidCollections(twice).has_value());
    EXPECT_TRUE(ReadHidInputLayout(longest).has_value());
    EXPECT_FALSE(ReadHidInputLayout(twice).has_value());
}

TEST(HidReportFieldsTest, ACardReaderSwipeGivesEachTracksStatusAndCharacters) {
    const std::array<SwipedTrack, 3> swipe{{{0, "%B4000001234567899^TEST/CARD^25121?"},
                                            {0, ";4000001234567899=2512101?"},
                                            {sim::card_reader::kReadError, "noise"}}};
    const SwipeReading expected{{{true, "%B4000001234567899^TEST/CARD^25121?"},
                                 {true, ";4000001234567899=2512101?"},
                                 {false, ""}}};
    struct Case {
        const char* name;
        CardReaderLayout layout;
    };
    const Case cases[] = {
        {"plain", {}},
        {"numbered reports", {5, {79, 40, 107}, false}},
        {"statuses as a range", {0, {79, 40, 107}, true}},
    };
    for (const Case& c : cases) {
        const auto layout = ReadHidInputLayout(sim::CardReaderDescriptor(c.layout));
        ASSERT_TRUE(layout.has_value()) << c.name;
        EXPECT_TRUE(CarriesCardReaderUsages(*layout)) << c.name;
        EXPECT_EQ(ReadSwipe(*layout, sim::SwipeReport(swipe, c.layout)), expected) << c.name;
    }
}

TEST(HidReportFieldsTest, ATrackThatFillsItsArrayEndsWithTheArray) {
    const CardReaderLayout small{0, {4, 4, 4}, false};
    const auto layout = ReadHidInputLayout(sim::CardReaderDescriptor(small));
    ASSERT_TRUE(layout.has_value());
    const auto swipe =
        ReadSwipe(*layout, sim::SwipeReport({{{0, "ABCDEFGH"}, {0, "12"}, {0, ""}}}, small));
    ASSERT_TRUE(swipe.has_value());
    EXPECT_EQ((*swipe)[0].characters, "ABCD");
    EXPECT_EQ((*swipe)[1].characters, "12");
    EXPECT_EQ((*swipe)[2], (TrackReading{true, ""}));
}

TEST(HidReportFieldsTest, OnlyADescriptorWithAllSixUsagesAndAReadersIdsMakeAReader) {
    const auto keyboard = ReadHidInputLayout(testing::kKeyboard);
    const auto vendor = ReadHidInputLayout(testing::kVendorDevice);
    ASSERT_TRUE(keyboard && vendor);
    EXPECT_FALSE(CarriesCardReaderUsages(*keyboard));
    EXPECT_FALSE(CarriesCardReaderUsages(*vendor));
    // The USB link's devices send frames in reports the swipe decoding cannot read.
    EXPECT_FALSE(ReadSwipe(*vendor, Bytes(8, 0)).has_value());

    EXPECT_TRUE(IsCardReaderIdentity(0x0801, 0x0002));
    EXPECT_TRUE(IsCardReaderIdentity(0x0000, 0x0122));
    EXPECT_FALSE(IsCardReaderIdentity(0x0000, 0x0121));
    EXPECT_FALSE(IsCardReaderIdentity(0x0801, 0x0122));
}

}  // namespace
}  // namespace zt
