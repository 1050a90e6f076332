#include "compilers/zeptModuleCodes.h"

#include <gtest/gtest.h>

#include <array>

namespace zt {
namespace {

std::vector<int> Positions(const std::vector<TZeptDeviceModule>& modules) {
    std::vector<int> positions;
    for (const TZeptDeviceModule& module : modules) {
        positions.push_back(module.Position);
    }
    return positions;
}

TEST(ZeptModuleCodesTest, TheFirstEmptyPositionEndsTheModuleList) {
    const std::array<std::uint8_t, 8> gap = {16, 0, 17, 0, 0, 0, 0, 0};
    const auto modules = ZeptDeviceModules(gap);
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0].Position, 1);
    EXPECT_EQ(modules[0].Code, 16);
    EXPECT_TRUE(modules[0].Known);

    const std::array<std::uint8_t, 8> none = {0, 16, 17, 0, 0, 0, 0, 0};
    EXPECT_TRUE(ZeptDeviceModules(none).empty());
}

TEST(ZeptModuleCodesTest, UnknownModulesKeepTheirPositions) {
    const std::array<std::uint8_t, 8> codes = {16, 29, 20, 0, 0, 0, 0, 0};
    const auto modules = ZeptDeviceModules(codes);
    EXPECT_EQ(Positions(modules), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(modules[1].Known);
    EXPECT_TRUE(modules[2].Known);
}

TEST(ZeptModuleCodesTest, AtMostEightCodesAreRead) {
    const std::array<std::uint8_t, 10> codes = {16, 16, 16, 16, 16, 16, 16, 16, 20, 20};
    EXPECT_EQ(ZeptDeviceModules(codes).size(), 8u);
}

}  // namespace
}  // namespace zt
