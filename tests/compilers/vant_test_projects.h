#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/projectDataSets.h"

namespace zt::testing {

using Bytes = std::vector<std::uint8_t>;

// The projects whose images tests/data/vant_ps2_kbd32.hex and vant_rs232_kbd32.hex hold; the
// comments of those files describe them. Built element by element, without normalising.
std::unique_ptr<TVANTKBD32ProjectData> MakePs2FixtureProject();
std::unique_ptr<TVANT_RS232_KBD32ProjectData> MakeRs232FixtureProject();

}  // namespace zt::testing
