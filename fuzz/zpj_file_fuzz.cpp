// Tivorex project files as the importer sees them: any bytes at all. The input's first byte
// chooses the format (ZPJ or ZKJ) and whether the user cancels the model choice; the rest is
// the file.

#include "zpj_fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    zt::fuzz::ImportAndCheck(data[0], std::span<const std::uint8_t>(data + 1, size - 1));
    return 0;
}
