#include "model/scanCodeIndex.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A table where a one-byte code and longer codes share their first byte, in both orders.
const Bytes kCodes[] = {
    {0x12, 0x34},        // 1
    {0x12},              // 2: wins over every later code that begins with 12
    {0x12, 0x34, 0x56},  // 3: never found, code 1 begins it
    {0x12, 0x56},        // 4: never found, code 2 comes first
    {0xE0, 0x11, 0x22},  // 5
    {0xE0, 0x11},        // 6
    {0x77},              // 7
    {0x77},              // 8: the same code again, never found
};

TScanCodeIndex Index() {
    TScanCodeIndex index;
    int number = 1;
    for (const Bytes& code : kCodes) {
        index.Add({number++, true, code});
    }
    return index;
}

TEST(ScanCodeIndexTest, TheFirstCodeInTableOrderThatBeginsTheBufferIsFound) {
    const TScanCodeIndex index = Index();
    struct Case {
        Bytes buffer;
        int number;  // 0: nothing found
        bool incomplete;
    };
    const Case cases[] = {
        {{0x12, 0x34, 0x56}, 1, false},
        {{0x12, 0x56}, 2, false},
        {{0x12}, 2, false},
        {{0x12, 0x99}, 2, false},
        {{0xE0, 0x11, 0x22}, 5, false},
        {{0xE0, 0x11, 0x99}, 6, false},
        {{0xE0, 0x11}, 6, false},
        {{0xE0}, 0, true},
        {{0xE0, 0x12}, 0, false},
        {{0x77, 0x77}, 7, false},
        {{0x99}, 0, false},
        {{}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.buffer));
        const TScanCodeIndex::Match match = index.Find(c.buffer);
        EXPECT_EQ(match.Code != nullptr ? match.Code->Number : 0, c.number);
        EXPECT_EQ(match.Incomplete, c.incomplete);
    }
}

TEST(ScanCodeIndexTest, AnEmptyCodeIsRefused) {
    TScanCodeIndex index;
    EXPECT_THROW(index.Add({1, true, {}}), std::invalid_argument);
}

}  // namespace
}  // namespace zt
