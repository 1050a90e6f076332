// Version-2 project files as the loader sees them: any bytes at all. Each input is read as it
// is; then, so that mutations get past the checksum and reach the tree, as a version-2 file
// with a checksum that fits: the input itself when it begins with the signature, otherwise
// the input as the tree after a header.

#include <algorithm>

#include "kdf_fuzz_check.h"
#include "model/bytes.h"

namespace {

bool AnyFamilyAndModel(const zt::TAbstractRootDataList& data) {
    return data.Family >= 0 && data.Family <= 0xFFFF && data.Model >= 0 && data.Model <= 0xFFFF;
}

std::vector<std::uint8_t> AfterAHeader(std::span<const std::uint8_t> tree) {
    zt::ByteWriter file;
    file.Bytes(zt::kdf::kSignature);
    file.U16(zt::kdf::kHeaderLength);
    file.U8(zt::kdf::kFormatVersion);
    file.U16(0);
    file.U16(6);
    file.U16(0x612);
    file.Bytes(tree);
    file.U32(0);
    return file.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    zt::fuzz::LoadAndCheck(input, AnyFamilyAndModel);
    const std::string_view signature = zt::kdf::kSignature;
    const bool hasSignature = size >= signature.size() + zt::kdf::kChecksumSize &&
                              std::equal(signature.begin(), signature.end(), input.begin());
    if (hasSignature) {
        zt::fuzz::LoadAndCheck(zt::fuzz::Sealed(input, signature.size()), AnyFamilyAndModel);
    } else {
        const auto file = AfterAHeader(input);
        zt::fuzz::LoadAndCheck(zt::fuzz::Sealed(file, signature.size()), AnyFamilyAndModel);
    }
    return 0;
}
