#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/projectDataSets.h"

namespace zt::testing {

using Bytes = std::vector<std::uint8_t>;

// Hexadecimal bytes separated by blanks; "#" starts a comment that runs to the end of the line.
Bytes ParseHexText(const std::string& text);

// A hex text file of tests/data (the folder named by ZEPTOOL_TEST_DATA).
Bytes ReadHexFixture(const std::string& fileName);

// The projects whose images tests/data/vant_ps2_kbd32.hex and vant_rs232_kbd32.hex hold; the
// comments of those files describe them. Built element by element, without normalising.
std::unique_ptr<TVANTKBD32ProjectData> MakePs2FixtureProject();
std::unique_ptr<TVANT_RS232_KBD32ProjectData> MakeRs232FixtureProject();

// Registers, once per test program, the texts that compile messages are built from.
class VantCompileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
};

}  // namespace zt::testing
