// How the power module dialog reads what the user types.

#include "editors/modules/pwrParams.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zt::pwr_params {
namespace {

// A delay parses only as one to three ASCII digits with a value from 0 to 255. "007" gives 7, but
// "0255" is refused as four digits even though its value would fit. Signs, spaces, hex, exponents
// and over-long numbers give nothing.
TEST(PwrParamsTest, TheDelayIsOneToThreeDecimalDigitsFromZeroTo255) {
    struct Case {
        std::string text;
        std::optional<std::int32_t> delay;
    };
    const std::vector<Case> cases{
        {"0", 0},       {"255", 255},     {"007", 7},       {"50", 50},
        {"256", {}},    {"-1", {}},       {"", {}},         {"abc", {}},
        {"+5", {}},     {" 5", {}},       {"5 ", {}},       {"0x1F", {}},
        {"$FF", {}},    {"0255", {}},     {"1e2", {}},      {"99999999999", {}},
        // Arabic-Indic digits are digits to some parsers, not to the device.
        {"\xd9\xa5", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseSoftSwitchDelay(c.text), c.delay) << '"' << c.text << '"';
    }
}

// A valid code is zero to eight characters, each from '1' to '8', so the empty code is valid. "0",
// "9", nine digits, letters, spaces and dashes are refused.
TEST(PwrParamsTest, TheAccessCodeIsUpToEightOfTheModulesKeysOneToEight) {
    struct Case {
        std::string text;
        bool valid;
    };
    const std::vector<Case> cases{
        {"", true},         {"1", true},         {"12345678", true}, {"36184527", true},
        {"123456789", false}, {"0", false},      {"9", false},       {"1234a", false},
        {" 1", false},      {"1-2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidAccessCode(c.text), c.valid) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace zt::pwr_params
