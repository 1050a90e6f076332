#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Layout of a firmware update file (".update"); integers are little-endian, offsets count
// from the start of the file. The description and the image lie anywhere in the file at
// the offsets the header gives; the last four bytes hold Crc32Block (from 0xFFFFFFFF) of
// everything before them.
namespace frm {
inline constexpr std::string_view kSignature = "KovraFirwareFile";  // sic, no terminator
inline constexpr std::uint32_t kHeaderSize = 54;
inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr std::size_t kMinFileSize = 1024;
inline constexpr std::size_t kMaxFileSize = 262144;
inline constexpr std::size_t kChecksumSize = 4;

inline constexpr std::size_t kHeaderSizeOffset = 16;
inline constexpr std::size_t kVersionOffset = 20;
inline constexpr std::size_t kMajorOffset = 24;
inline constexpr std::size_t kMinorOffset = 25;
inline constexpr std::size_t kModelOffset = 26;
inline constexpr std::size_t kFamilyOffset = 30;
inline constexpr std::size_t kHardwareIdOffset = 34;
inline constexpr std::size_t kDescriptionLengthOffset = 38;
inline constexpr std::size_t kDescriptionOffsetOffset = 42;
inline constexpr std::size_t kImageLengthOffset = 46;
inline constexpr std::size_t kImageOffsetOffset = 50;
}  // namespace frm

// A firmware update read from its file and checked: the image to send and the device it is
// for. Nothing of it is trusted before the checks have passed.
class TFRMFileLoader {
  public:
    std::vector<std::uint8_t> Image;
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Family = 0;
    std::int32_t Model = 0;
    std::int32_t HardwareId = 0;  // 0: any hardware
    std::string Description;      // the file's bytes (Windows-1251)

    // 0 when the file was read and is valid; 100 cannot open, 103 larger than 262144 bytes
    // (not read), 104 read error, 101 smaller than 1024 bytes, wrong checksum or a
    // description or image outside the file, 102 unknown signature, header size or version.
    // The fields change only on success; the image is emptied first in every case.
    int LoadFromFile(const std::string& fileName);

    // The same checks over a file's contents already in memory.
    int LoadFromBytes(std::span<const std::uint8_t> file);
};

}  // namespace zt
