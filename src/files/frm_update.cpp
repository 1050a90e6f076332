/*
 * Reads a firmware update file and checks it before any of its values is kept. LoadFromFile reads
 * the whole file and hands its bytes to LoadFromBytes. LoadFromBytes checks the size, then the
 * checksum, then the header, then the two ranges the header names. Only after all of these pass
 * are the header's fields, the description and the image copied into the members.
 */
#include "files/frm_update.h"

#include <algorithm>
#include <optional>

#include "base/errorcodes.h"
#include "files/file_io.h"
#include "model/bytes.h"
#include "model/checksums.h"

namespace zt {
namespace {

// The little-endian value of the four bytes at offset, or 0 when they do not all lie in the file.
std::uint32_t Le32At(std::span<const std::uint8_t> file, std::size_t offset) {
    ByteReader reader(file);
    reader.Seek(offset);
    return reader.U32().value_or(0);
}

// The bytes of a range that the header names, or nothing when any part of it lies outside
// the file's data (the checksum is not data). An empty range reads nothing, wherever its
// unused offset points.
std::optional<std::span<const std::uint8_t>> DataRange(std::span<const std::uint8_t> file,
                                                       std::size_t lengthField,
                                                       std::size_t offsetField) {
    const std::uint32_t length = Le32At(file, lengthField);
    if (length == 0) {
        return std::span<const std::uint8_t>();
    }
    // The last four bytes are left out, so a range may not reach into the checksum. In a 2000-byte
    // file, 100 bytes at offset 1896 end at 1996 and fit, while the same 100 bytes at 1900 are
    // refused.
    ByteReader data(file.first(file.size() - frm::kChecksumSize));
    data.Seek(Le32At(file, offsetField));
    return data.Bytes(length);
}

bool ChecksumMatches(std::span<const std::uint8_t> file) {
    // The caller makes sure the file has at least kMinFileSize bytes, so this subtraction cannot
    // wrap.
    const std::size_t dataEnd = file.size() - frm::kChecksumSize;
    return Crc32Block(0xFFFFFFFFu, file.first(dataEnd)) == Le32At(file, dataEnd);
}

bool HeaderSupported(std::span<const std::uint8_t> file) {
    return std::equal(frm::kSignature.begin(), frm::kSignature.end(), file.begin(),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      }) &&
           Le32At(file, frm::kHeaderSizeOffset) == frm::kHeaderSize &&
           Le32At(file, frm::kVersionOffset) == frm::kFormatVersion;
}

}  // namespace

int TFRMFileLoader::LoadFromFile(const std::string& fileName) {
    // The image is emptied before the file is opened, so every failure, even an unopenable file,
    // leaves no image to send.
    Image.clear();
    std::vector<std::uint8_t> contents;
    // The minimum is 0, so a file that is too small is still read and then refused as corrupt
    // (101) below, not as 103.
    const int result = ReadWholeFile(fileName, 0, frm::kMaxFileSize, contents);
    return result == rc::kOk ? LoadFromBytes(contents) : result;
}

int TFRMFileLoader::LoadFromBytes(std::span<const std::uint8_t> file) {
    Image.clear();
    if (file.size() > frm::kMaxFileSize) {
        return rc::kFileTooBig;
    }
    // The size test comes first, so ChecksumMatches and the header reads only ever see at least
    // 1024 bytes.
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
    // The fields are assigned only here, after every check has passed, so a refused file leaves
    // the old values.
    Major = file[frm::kMajorOffset];
    Minor = file[frm::kMinorOffset];
    Model = static_cast<std::int32_t>(Le32At(file, frm::kModelOffset));
    Family = static_cast<std::int32_t>(Le32At(file, frm::kFamilyOffset));
    HardwareId = static_cast<std::int32_t>(Le32At(file, frm::kHardwareIdOffset));
    Description.assign(description->begin(), description->end());
    Image.assign(image->begin(), image->end());
    return rc::kOk;
}

}  // namespace zt
