// XML project files as the loader sees them: any bytes at all, in any encoding.

#include "xml_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zt::fuzz::LoadXMLAndCheck(std::span<const std::uint8_t>(data, size));
    return 0;
}
