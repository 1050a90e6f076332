#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/frm_update.h"
#include "model/checksums.h"

namespace zt::testing {

// Lays out a firmware update file: header, description and image right after it, zero
// padding up to the size, and the checksum in the last four bytes. Every header field can
// be set to anything, so that broken files are as easy to make as good ones.
struct UpdateFileBuilder {
    std::string signature = std::string(frm::kSignature);
    std::uint32_t headerSize = frm::kHeaderSize;
    std::uint32_t version = frm::kFormatVersion;
    std::uint8_t major = 2;
    std::uint8_t minor = 5;
    std::uint32_t model = 0x690;
    std::uint32_t family = 6;
    std::uint32_t hardwareId = 0;
    std::string description = "VANT-II firmware";
    std::vector<std::uint8_t> image = std::vector<std::uint8_t>(300, 0x5A);
    std::size_t size = frm::kMinFileSize;
    // Left empty, the ranges point at the bytes that follow the header.
    std::optional<std::uint32_t> descriptionLength, descriptionOffset, imageLength, imageOffset;
    bool correctChecksum = true;

    std::vector<std::uint8_t> Build() const {
        std::vector<std::uint8_t> file(std::max<std::size_t>(size, frm::kChecksumSize), 0);
        auto put = [&file](std::size_t offset, std::uint32_t value) {
            for (int i = 0; i < 4 && offset + i < file.size(); ++i) {
                file[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
            }
        };
        auto putBytes = [&file](std::size_t offset, const auto& bytes) {
            for (std::size_t i = 0; i < bytes.size() && offset + i < file.size(); ++i) {
                file[offset + i] = static_cast<std::uint8_t>(bytes[i]);
            }
        };
        putBytes(0, signature.substr(0, 16));
        put(frm::kHeaderSizeOffset, headerSize);
        put(frm::kVersionOffset, version);
        if (file.size() > frm::kMinorOffset) {
            file[frm::kMajorOffset] = major;
            file[frm::kMinorOffset] = minor;
        }
        put(frm::kModelOffset, model);
        put(frm::kFamilyOffset, family);
        put(frm::kHardwareIdOffset, hardwareId);
        const auto textAt = static_cast<std::uint32_t>(frm::kHeaderSize);
        const auto imageAt = static_cast<std::uint32_t>(textAt + description.size());
        put(frm::kDescriptionLengthOffset,
            descriptionLength.value_or(static_cast<std::uint32_t>(description.size())));
        put(frm::kDescriptionOffsetOffset, descriptionOffset.value_or(textAt));
        put(frm::kImageLengthOffset,
            imageLength.value_or(static_cast<std::uint32_t>(image.size())));
        put(frm::kImageOffsetOffset, imageOffset.value_or(imageAt));
        putBytes(textAt, description);
        putBytes(imageAt, image);
        const std::size_t dataEnd = file.size() - frm::kChecksumSize;
        const std::uint32_t crc =
            Crc32Block(0xFFFFFFFFu, std::span<const std::uint8_t>(file).first(dataEnd));
        put(dataEnd, correctChecksum ? crc : ~crc);
        return file;
    }
};

}  // namespace zt::testing
