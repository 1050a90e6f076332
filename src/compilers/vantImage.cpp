/*
 * Reads an untrusted first-generation image into a view of record spans and checks whether a
 * compiled image fits a device's memory. ReadVantImage takes k and the flags, derives the header
 * size, then follows every 16-bit offset of the tables through ReadRecord and rejects the whole
 * image if any single record is bad.
 */
#include "compilers/vantImage.h"

#include "base/errorcodes.h"
#include "model/bytes.h"

namespace zt::vant {
namespace {

// The record at an offset of the image; nothing when it starts inside the offset tables
// (where no compiler ever puts one) or does not end inside the image.
std::optional<TVantRecord> ReadRecord(std::span<const std::uint8_t> image, std::size_t offset,
                                      std::size_t headerSize) {
    if (offset < headerSize) {
        return std::nullopt;
    }
    ByteReader reader(image);
    reader.Seek(offset);
    const auto firstLength = reader.U8();
    const auto flags = reader.U8();
    // value_or(0) keeps the reads going after a short read; the one Failed() check below must
    // cover all four reads before the dereferences are made.
    const auto first = reader.Bytes(firstLength.value_or(0));
    const auto secondLength = reader.U8();
    const auto second = reader.Bytes(secondLength.value_or(0));
    if (reader.Failed()) {
        return std::nullopt;
    }
    return TVantRecord{*flags, *first, *second};
}

}  // namespace

std::optional<TVantImageView> ReadVantImage(std::span<const std::uint8_t> image) {
    ByteReader reader(image);
    reader.Seek(kKeyCountOffset);
    const auto slots = reader.U8();
    const auto flags = reader.U8();
    if (reader.Failed()) {
        return std::nullopt;
    }
    TVantImageView view;
    view.Slots = *slots;
    // For example, flags 0x30 give ((0x30 >> 4) & 3) + 1 = 4 layers.
    view.Layers = ((*flags >> kLayerCountShift) & kLayerCountMask) + 1u;
    view.Flags = *flags;
    const std::size_t headerSize = HeaderSize(view.Layers, view.Slots);
    // For example, one layer of two slots needs 4 + 4 + 6 = 14 bytes; a shorter image is refused
    // before any table entry is read.
    if (image.size() < headerSize) {
        return std::nullopt;
    }
    view.Keys.reserve(view.Layers * view.Slots);
    for (std::size_t entry = 0; entry < view.Layers * view.Slots; ++entry) {
        // The reader stands at byte 4 after the two header bytes, so these reads walk the key
        // offsets and then the track offsets in table order.
        const auto record = ReadRecord(image, reader.U16().value_or(0), headerSize);
        if (!record) {
            return std::nullopt;
        }
        view.Keys.push_back(*record);
    }
    for (TVantRecord& track : view.Tracks) {
        const auto record = ReadRecord(image, reader.U16().value_or(0), headerSize);
        if (!record) {
            return std::nullopt;
        }
        track = *record;
    }
    return view;
}

bool VantImageFits(std::size_t imageSize, std::int64_t memorySize) {
    // The first test keeps the size plus its check byte within the 16-bit length and out of
    // overflow.
    if (imageSize > kMaxStoredImage - kCheckByteSize ||
        memorySize < static_cast<std::int64_t>(kDescriptorArea)) {
        return false;
    }
    // For example, 1024 bytes of memory leave 992, so images of up to 991 bytes fit.
    const auto room = static_cast<std::uint64_t>(memorySize) - kDescriptorArea;
    return imageSize + kCheckByteSize <= room;
}

int CheckVantImageFit(std::size_t imageSize, std::int64_t memorySize) {
    return VantImageFits(imageSize, memorySize) ? rc::kOk : rc::kImageTooLarge;
}

}  // namespace zt::vant
