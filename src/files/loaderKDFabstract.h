#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/loadmanager.h"

namespace zt {

// The envelope of the program's project files (".kdf"); integers are little-endian.
// Version 2: the signature, the header length (the root node lies that many bytes after
// offset 15), the format version, a reserved word, the catalogue family and model of the
// project, the root node of the tag tree, and Crc32Block (from 0xFFFFFFFF) of everything from
// offset 15 up to the checksum. Old files of the maker's earlier tool: their signature, the
// root node of their tree, and the same checksum of everything after the signature.
namespace kdf {
inline constexpr std::string_view kSignature = "KOVRA_DATA_FILE";  // no terminator
inline constexpr std::string_view kOldSignature = "QW_BINDER_FILE";
inline constexpr std::size_t kHeaderLengthOffset = 15;
inline constexpr std::uint16_t kHeaderLength = 9;
inline constexpr std::uint8_t kFormatVersion = 2;
inline constexpr std::size_t kFamilyOffset = 20;
inline constexpr std::size_t kModelOffset = 22;
inline constexpr std::size_t kRootOffset = 24;
inline constexpr std::size_t kChecksumSize = 4;
inline constexpr std::size_t kMinFileSize = 16;
inline constexpr std::size_t kMaxFileSize = 0x400000;
inline constexpr std::uint32_t kChecksumStart = 0xFFFFFFFFu;
}  // namespace kdf

// The program's own project file: reads both generations of the format, told apart by their
// signature, and always writes version 2. After every load the parts' values are brought into
// range by their validators.
class TKDFSaveLoadObject final : public TAbstractLoader {
  public:
    TKDFSaveLoadObject();

    // Appends the file's parts to the (empty) data list and sets its Family and Model, which
    // name the catalogue row of the project. 0; 100 cannot open; 103 over 4 MiB (the file is
    // not read); 104 read error; 101 under 16 bytes, wrong checksum, a damaged tree or a key
    // holding more than a version-2 file can (KeysFitVersion2File); 102 neither signature. On
    // failure the list is left as it was.
    int Load(const std::string& fileName, TAbstractRootDataList& data) override;
    // Writes the data list with its Family and Model as a version-2 file, replacing the old
    // file only once the new one is complete. 0; 106 cannot create; 105 write error, or the
    // data holds more than the format can carry (the old file is then not touched).
    int Save(const std::string& fileName, const TAbstractRootDataList& data) override;

    // Load and Save over a file's bytes in memory, with the same results.
    static int LoadFromBytes(std::span<const std::uint8_t> file, TAbstractRootDataList& data);
    static int SaveToBytes(const TAbstractRootDataList& data, std::vector<std::uint8_t>& file);
};

}  // namespace zt
