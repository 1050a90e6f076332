// Firmware update files as the reader sees them: any bytes at all. Each input is read twice:
// as it is, and with a correct checksum put into its last four bytes, so that mutations get
// past the checksum and reach the header and range checks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "files/frm_update.h"
#include "model/checksums.h"

namespace {

void ReadAndCheck(std::span<const std::uint8_t> file) {
    zt::TFRMFileLoader firmware;
    const int result = firmware.LoadFromBytes(file);
    const bool knownAnswer = result == zt::rc::kOk || result == zt::rc::kFileCorrupt ||
                             result == zt::rc::kFileFormat || result == zt::rc::kFileTooBig;
    // An accepted file's description and image each lie inside it (they may overlap); a
    // refused one leaves no image.
    const bool consistent = result == zt::rc::kOk ? firmware.Image.size() < file.size() &&
                                                        firmware.Description.size() < file.size()
                                                  : firmware.Image.empty();
    if (!knownAnswer || !consistent) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    ReadAndCheck(input);
    if (size >= zt::frm::kChecksumSize) {
        std::vector<std::uint8_t> sealed(input.begin(), input.end());
        const std::size_t dataEnd = size - zt::frm::kChecksumSize;
        const std::uint32_t crc =
            zt::Crc32Block(0xFFFFFFFFu, std::span<const std::uint8_t>(sealed).first(dataEnd));
        for (std::size_t i = 0; i < zt::frm::kChecksumSize; ++i) {
            sealed[dataEnd + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        ReadAndCheck(sealed);
    }
    return 0;
}
