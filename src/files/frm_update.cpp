#include "files/frm_update.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "base/errorcodes.h"
#include "model/checksums.h"

namespace zt {
namespace {

std::uint32_t ReadLe32(std::span<const std::uint8_t> file, std::size_t offset) {
    return static_cast<std::uint32_t>(file[offset]) |
           (static_cast<std::uint32_t>(file[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(file[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(file[offset + 3]) << 24);
}

// The bytes of a range that the header names, or nothing when any part of it lies outside
// the file's data (the checksum is not data). Lengths and offsets are unsigned 32-bit
// values and are added in 64 bits, so no header value can wrap around.
std::optional<std::span<const std::uint8_t>> DataRange(std::span<const std::uint8_t> file,
                                                       std::size_t lengthField,
                                                       std::size_t offsetField) {
    const std::uint64_t length = ReadLe32(file, lengthField);
    const std::uint64_t offset = ReadLe32(file, offsetField);
    if (length == 0) {
        // An empty range reads nothing, wherever its unused offset points.
        return std::span<const std::uint8_t>();
    }
    const std::uint64_t dataEnd = file.size() - frm::kChecksumSize;
    if (offset > dataEnd || length > dataEnd - offset) {
        return std::nullopt;
    }
    return file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

bool ChecksumMatches(std::span<const std::uint8_t> file) {
    const std::size_t dataEnd = file.size() - frm::kChecksumSize;
    return Crc32Block(0xFFFFFFFFu, file.first(dataEnd)) == ReadLe32(file, dataEnd);
}

bool HeaderSupported(std::span<const std::uint8_t> file) {
    return std::equal(frm::kSignature.begin(), frm::kSignature.end(), file.begin(),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      }) &&
           ReadLe32(file, frm::kHeaderSizeOffset) == frm::kHeaderSize &&
           ReadLe32(file, frm::kVersionOffset) == frm::kFormatVersion;
}

}  // namespace

int TFRMFileLoader::LoadFromFile(const std::string& fileName) {
    Image.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(fileName, error)) {
        return rc::kFileOpen;
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        return rc::kFileOpen;
    }
    const std::uintmax_t size = std::filesystem::file_size(fileName, error);
    if (error) {
        return rc::kFileOpen;
    }
    if (size > frm::kMaxFileSize) {
        return rc::kFileTooBig;
    }
    std::vector<std::uint8_t> contents(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        return rc::kFileRead;
    }
    return LoadFromBytes(contents);
}

int TFRMFileLoader::LoadFromBytes(std::span<const std::uint8_t> file) {
    Image.clear();
    if (file.size() > frm::kMaxFileSize) {
        return rc::kFileTooBig;
    }
    if (file.size() < frm::kMinFileSize || !ChecksumMatches(file)) {
        return rc::kFileCorrupt;
    }
    if (!HeaderSupported(file)) {
        return rc::kFileFormat;
    }
    const auto description =
        DataRange(file, frm::kDescriptionLengthOffset, frm::kDescriptionOffsetOffset);
    const auto image = DataRange(file, frm::kImageLengthOffset, frm::kImageOffsetOffset);
    if (!description || !image) {
        return rc::kFileCorrupt;
    }
    Major = file[frm::kMajorOffset];
    Minor = file[frm::kMinorOffset];
    Model = static_cast<std::int32_t>(ReadLe32(file, frm::kModelOffset));
    Family = static_cast<std::int32_t>(ReadLe32(file, frm::kFamilyOffset));
    HardwareId = static_cast<std::int32_t>(ReadLe32(file, frm::kHardwareIdOffset));
    Description.assign(description->begin(), description->end());
    Image.assign(image->begin(), image->end());
    return rc::kOk;
}

}  // namespace zt
