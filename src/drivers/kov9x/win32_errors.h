#pragma once

#include <cstdint>

// The Windows error numbers the Windows 9x driver answers its control requests with (what
// DeviceIoControl then reports as the last error).
namespace zt::kov9x {

inline constexpr std::uint32_t kErrorSuccess = 0;
inline constexpr std::uint32_t kErrorInvalidFunction = 1;
inline constexpr std::uint32_t kErrorNotReady = 21;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorCallNotImplemented = 120;

}  // namespace zt::kov9x
