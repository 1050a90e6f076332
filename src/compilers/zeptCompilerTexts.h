#pragma once

#include <cstddef>
#include <string>

namespace zt {

// The messages that only the second-generation compiler gives, in the current language.
// RegisterZeptCompilerTexts (zeptCompiler.h) registers them.

// A key of several cells past the 255 that the device can number.
std::string TooManyMultiCellKeysText();
// More users than a module's table holds; followed by the limit.
std::string TooManyUsersText(std::size_t limit);

}  // namespace zt
