#pragma once

// What must hold for every project file the KDF loader is given, whatever its bytes: a known
// result; nothing loaded on a refusal; on success values in range, and saving what was loaded
// writes a file that opens to the same bytes again.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "files/loaderKDFabstract.h"
#include "model/checksums.h"
#include "model/datatemplate.h"

namespace zt::fuzz {

inline void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// Loads a file and checks it; the loaded data on success.
inline void LoadAndCheck(std::span<const std::uint8_t> file,
                         bool (*familyAndModelKnown)(const TAbstractRootDataList&)) {
    TAbstractRootDataList loaded;
    loaded.Family = -1;
    loaded.Model = -1;
    const int result = TKDFSaveLoadObject::LoadFromBytes(file, loaded);
    Check(result == rc::kOk || result == rc::kFileCorrupt || result == rc::kFileFormat ||
          result == rc::kFileTooBig);
    if (result != rc::kOk) {
        Check(loaded.Count() == 0 && loaded.Family == -1 && loaded.Model == -1);
        return;
    }
    Check(familyAndModelKnown(loaded));
    // The validator has run: a second run finds nothing to change.
    Check(loaded.Validate() == 0);
    std::vector<std::uint8_t> saved;
    if (TKDFSaveLoadObject::SaveToBytes(loaded, saved) != rc::kOk) {
        // More than the format carries (a track's or a user's sequence appended from several
        // nodes; a key holding more is refused on loading): refused.
        return;
    }
    TAbstractRootDataList reloaded;
    Check(TKDFSaveLoadObject::LoadFromBytes(saved, reloaded) == rc::kOk);
    Check(reloaded.Family == (loaded.Family & 0xFFFF) && reloaded.Model == (loaded.Model & 0xFFFF));
    std::vector<std::uint8_t> savedAgain;
    Check(TKDFSaveLoadObject::SaveToBytes(reloaded, savedAgain) == rc::kOk);
    Check(savedAgain == saved);
}

// The input with a checksum that fits: the signature kept, the last four bytes replaced.
inline std::vector<std::uint8_t> Sealed(std::span<const std::uint8_t> file, std::size_t from) {
    std::vector<std::uint8_t> sealed(file.begin(), file.end());
    const std::size_t end = sealed.size() - kdf::kChecksumSize;
    const std::uint32_t crc = Crc32Block(
        kdf::kChecksumStart, std::span<const std::uint8_t>(sealed).subspan(from, end - from));
    for (std::size_t i = 0; i < kdf::kChecksumSize; ++i) {
        sealed[end + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
    return sealed;
}

}  // namespace zt::fuzz
