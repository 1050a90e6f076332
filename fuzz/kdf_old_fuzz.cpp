// Old project files (of the maker's earlier tool) as the loader sees them: any bytes at all.
// Each input is read as it is; then, so that mutations get past the checksum and reach the
// tree, as an old file with a checksum that fits: the input itself when it begins with the
// old signature, otherwise the input as the tree after the signature. An accepted file names
// one of the catalogue families and models the old format knows.

#include <algorithm>
#include <array>
#include <utility>

#include "kdf_fuzz_check.h"
#include "model/bytes.h"

namespace {

bool OldFamilyAndModel(const zt::TAbstractRootDataList& data) {
    constexpr std::array<std::pair<std::int32_t, std::int32_t>, 27> kKnown{{
        {0, 0},     {3, 0x101}, {3, 0x201}, {3, 0x301}, {3, 0x401}, {6, 0x600}, {6, 0x601},
        {6, 0x602}, {6, 0x603}, {6, 0x604}, {6, 0x605}, {6, 41},    {0, 41},    {0, 42},
        {0, 43},    {0, 46},    {0, 48},    {0, 49},    {0, 5},     {0, 6},     {0, 7},
        {0, 8},     {0, 11},    {0, 12},    {1, 32},    {1, 34},    {2, 16},
    }};
    const std::pair<std::int32_t, std::int32_t> found{data.Family, data.Model};
    return std::find(kKnown.begin(), kKnown.end(), found) != kKnown.end();
}

// A version-2 file that the mutations happened to make names any family and model.
bool AnyFamilyAndModel(const zt::TAbstractRootDataList&) {
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const std::string_view signature = zt::kdf::kOldSignature;
    const bool hasSignature = size >= signature.size() + zt::kdf::kChecksumSize &&
                              std::equal(signature.begin(), signature.end(), input.begin());
    zt::fuzz::LoadAndCheck(input, hasSignature ? OldFamilyAndModel : AnyFamilyAndModel);
    if (hasSignature) {
        zt::fuzz::LoadAndCheck(zt::fuzz::Sealed(input, signature.size()), OldFamilyAndModel);
    } else {
        zt::ByteWriter file;
        file.Bytes(signature);
        file.Bytes(input);
        file.U32(0);
        zt::fuzz::LoadAndCheck(zt::fuzz::Sealed(file.Data(), signature.size()), OldFamilyAndModel);
    }
    return 0;
}
