#pragma once

namespace zt::testing {

// The screen resolution the label tests measure and draw at.
inline constexpr double kScreenDpi = 96;

}  // namespace zt::testing
