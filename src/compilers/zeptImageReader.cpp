/*
 * Parses a linked image back into its modules and their blocks, refusing anything inconsistent.
 * The header must pass its CRC check and carry a size within the buffer; module and block counts
 * are stored twice and must agree; every offset must fall inside the image, and duplicate modules
 * or block indices mark the image damaged. The blocks returned are views into the image, not
 * copies. ResultCodeOf turns each result into a return code.
 */
#include "compilers/zeptImageReader.h"

#include <algorithm>
#include <optional>

#include "base/errorcodes.h"
#include "compilers/zeptCompilerDefs.h"
#include "model/bytes.h"
#include "model/checksums.h"

namespace zt {
namespace {

// A module or block entry: kind, a zero byte, two bytes that say which module or block it is,
// an offset, a length (blocks only) and two zero bytes.
struct Entry {
    std::uint8_t Kind = 0;
    std::uint8_t Field2 = 0;  // module: type; block: flag
    std::uint8_t Field3 = 0;  // module: number; block: index
    std::uint32_t Offset = 0;
    std::uint16_t Length = 0;
};

// Reads the 12-byte entry at the reader's position; nothing when it does not fit.
std::optional<Entry> ReadEntry(ByteReader& reader) {
    // All six reads run before the single Failed check, so a short buffer at any field gives
    // nothing.
    const auto kind = reader.U8();
    reader.Skip(1);
    const auto field2 = reader.U8();
    const auto field3 = reader.U8();
    const auto offset = reader.U32();
    const auto length = reader.U16();
    reader.Skip(2);
    if (reader.Failed()) {
        return std::nullopt;
    }
    return Entry{*kind, *field2, *field3, *offset, *length};
}

// A count stored twice; nothing when the two differ or do not fit.
std::optional<std::uint8_t> ReadDoubledCount(ByteReader& reader) {
    const auto count = reader.U8();
    const auto copy = reader.U8();
    // Counts 3 and 3 give 3; 3 and 4, or a missing byte, give nothing.
    if (!count || !copy || *count != *copy) {
        return std::nullopt;
    }
    return count;
}

TImageResult ReadBlocks(std::span<const std::uint8_t> image, std::uint32_t tableOffset,
                        TImageModule& module) {
    ByteReader reader(image);
    if (!reader.Seek(tableOffset)) {
        return TImageResult::Damaged;
    }
    const auto count = ReadDoubledCount(reader);
    if (!count) {
        return TImageResult::Damaged;
    }
    for (std::size_t i = 0; i < *count; ++i) {
        const auto entry = ReadEntry(reader);
        if (!entry) {
            return TImageResult::Damaged;
        }
        // Entries of another kind, with a non-zero flag or with no data are skipped, not treated
        // as damage.
        if (entry->Kind != zept::kEntryKindBlock || entry->Field2 != 0 || entry->Length == 0) {
            continue;
        }
        // Written so no sum can overflow: the offset is checked first, then the length against
        // what is left.
        if (entry->Offset > image.size() || entry->Length > image.size() - entry->Offset) {
            return TImageResult::Damaged;
        }
        const bool twice = std::any_of(
            module.Blocks.begin(), module.Blocks.end(),
            [&](const TImageBlock& block) { return block.Index == entry->Field3; });
        if (twice) {
            return TImageResult::Damaged;
        }
        // The block is a view into image, so it is only valid while the caller's buffer lives.
        module.Blocks.push_back({entry->Field3, image.subspan(entry->Offset, entry->Length)});
    }
    return TImageResult::Decompiled;
}

// The CRC8 over the header, stored CRC byte included, must come out 0, and the firmware mark byte
// must be 0, before the bytes count as a configuration.
bool IsConfigurationHeader(std::span<const std::uint8_t> image) {
    return image.size() >= zept::kImageMinLength &&
           Crc8(zept::kImageCrcStart, image.first(zept::kImageHeaderSize)) == 0 &&
           image[zept::kImageFirmwareMarkOffset] == 0;
}

}  // namespace

// An image with no configuration counts as success; any value not listed falls through to
// kBadAnswer.
int ResultCodeOf(TImageResult result) {
    switch (result) {
        case TImageResult::Decompiled:
        case TImageResult::NoConfiguration:
            return rc::kOk;
        case TImageResult::Damaged:
            return rc::kBadAnswer;
        case TImageResult::ModulesDiffer:
            return rc::kModulesDiffer;
    }
    return rc::kBadAnswer;
}

TImageResult ReadLinkedImage(std::span<const std::uint8_t> image,
                             std::vector<TImageModule>& modules) {
    // Cleared first and filled only on full success, so any failure leaves modules empty.
    modules.clear();
    if (!IsConfigurationHeader(image)) {
        return TImageResult::NoConfiguration;
    }
    ByteReader header(image);
    header.Seek(zept::kImageSizeCopyOffset);
    // A short read gives 0, which then fails the size check as Damaged.
    const std::uint32_t size = header.U32().value_or(0);
    if (size < zept::kImageModuleTableOffset || size > image.size()) {
        return TImageResult::Damaged;
    }
    // Everything past the size the header gives is not part of the image.
    const std::span<const std::uint8_t> body = image.first(size);
    ByteReader reader(body);
    // Counts and entries are read from the body, so nothing past the stated size can be used.
    reader.Seek(zept::kImageModuleCountOffset);
    const auto count = ReadDoubledCount(reader);
    if (!count) {
        return TImageResult::Damaged;
    }
    std::vector<TImageModule> found;
    for (std::size_t i = 0; i < *count; ++i) {
        const auto entry = ReadEntry(reader);
        if (!entry) {
            return TImageResult::Damaged;
        }
        // Entries that are not modules are skipped, though they still take their place in the
        // count.
        if (entry->Kind != zept::kEntryKindModule) {
            continue;
        }
        const bool twice = std::any_of(found.begin(), found.end(), [&](const TImageModule& m) {
            return m.Type == entry->Field2 && m.Number == entry->Field3;
        });
        if (twice) {
            return TImageResult::Damaged;
        }
        TImageModule& module = found.emplace_back();
        module.Type = entry->Field2;
        module.Number = entry->Field3;
        const TImageResult blocks = ReadBlocks(body, entry->Offset, module);
        if (blocks != TImageResult::Decompiled) {
            // The first block-table failure is returned as it is, and modules found so far are
            // dropped.
            return blocks;
        }
    }
    modules = std::move(found);
    return TImageResult::Decompiled;
}

}  // namespace zt
