/*
 * Serialises a data list as a KDF2 root node into bytes, so that two states of a data set can be
 * compared byte for byte.
 */
#include "dataSnapshot.h"

#include "files/loaderKDF2.h"
#include "model/bytes.h"

namespace zt {

std::vector<std::uint8_t> DataSnapshot(const TAbstractRootDataList& data) {
    TKDF2SaveLoadObject root(kdf2::kRoot);
    ByteWriter out;
    // Conversion and writing must both succeed, otherwise any partly written buffer is dropped.
    if (!KDF2FromDataList(data, root) || !root.WriteNode(out)) {
        return {};
    }
    return out.Take();
}

bool SameSnapshot(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
    return !before.empty() && before == after;
}

}  // namespace zt
