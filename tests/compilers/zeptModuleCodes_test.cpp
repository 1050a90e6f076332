/*
 * Checks ZeptDeviceModules, which turns the module codes a device reports into a list of modules
 * with 1-based positions. A zero code marks an empty position: it is skipped, yet later modules
 * keep their own position, and at most the first eight codes are read. Each module keeps its code
 * and whether it is known, and unknown codes stay in the list.
 */
#include "compilers/zeptModuleCodes.h"

#include <gtest/gtest.h>

#include <array>

namespace zt {
namespace {

// Just the positions, so a whole list is compared in one expectation.
std::vector<int> Positions(const std::vector<TZeptDeviceModule>& modules) {
    std::vector<int> positions;
    for (const TZeptDeviceModule& module : modules) {
        positions.push_back(module.Position);
    }
    return positions;
}

TEST(ZeptModuleCodesTest, EmptyPositionsArePassedOverAndEveryPositionIsRead) {
    const std::array<std::uint8_t, 8> gap = {16, 0, 17, 0, 0, 0, 0, 20};
    const auto modules = ZeptDeviceModules(gap);
    // Codes at indices 0, 2 and 7 give positions 1, 3 and 8.
    EXPECT_EQ(Positions(modules), (std::vector<int>{1, 3, 8}));
    ASSERT_EQ(modules.size(), 3u);
    EXPECT_EQ(modules[1].Code, 17);
    EXPECT_TRUE(modules[1].Known);

    const std::array<std::uint8_t, 8> leadingGap = {0, 16, 17, 0, 0, 0, 0, 0};
    EXPECT_EQ(Positions(ZeptDeviceModules(leadingGap)), (std::vector<int>{2, 3}));
    // All zeros give no modules.
    EXPECT_TRUE(ZeptDeviceModules(std::array<std::uint8_t, 8>{}).empty());
}

TEST(ZeptModuleCodesTest, UnknownModulesKeepTheirPositions) {
    const std::array<std::uint8_t, 8> codes = {16, 29, 20, 0, 0, 0, 0, 0};
    const auto modules = ZeptDeviceModules(codes);
    EXPECT_EQ(Positions(modules), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(modules.size(), 3u);
    // Code 29 is unknown, yet it keeps position 2 and the module after it keeps 3.
    EXPECT_FALSE(modules[1].Known);
    EXPECT_TRUE(modules[2].Known);
}

TEST(ZeptModuleCodesTest, AtMostEightCodesAreRead) {
    const std::array<std::uint8_t, 10> codes = {16, 16, 16, 16, 16, 16, 16, 16, 20, 20};
    // The ninth and tenth codes are ignored.
    EXPECT_EQ(ZeptDeviceModules(codes).size(), 8u);
}

}  // namespace
}  // namespace zt
