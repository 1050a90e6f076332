/*
 * Links the compiled blocks into one device image in two passes. The first groups blocks by (type,
 * number) and places each module's block table and data after the header and module table,
 * checking every count, length and the image limit. The second writes the header with its CRC, the
 * module entries, then each module's block table and data. Both passes go through modules and
 * blocks in the same order, since the written offsets come from the first pass unchecked.
 */
#include "compilers/zeptDataBatch.h"

#include <limits>

#include "compilers/abstractcompiler.h"
#include "model/bytes.h"
#include "model/checksums.h"

namespace zt {
namespace {

// One module of the image with the blocks that belong to it, in batch order.
struct ModuleLayout {
    std::uint8_t Type = 0;
    std::uint8_t Number = 0;
    std::vector<const TZEPTDataEntry*> Blocks;
    // Image offset of this module's block table, set while placing.
    std::uint32_t TableOffset = 0;
    // One image offset per block, in the same order as Blocks.
    std::vector<std::uint32_t> DataOffsets;
};

// Linear search keeps modules in order of first appearance. The pointers stay owned by the batch's
// entries, so the batch must outlive the returned layouts.
std::vector<ModuleLayout> GroupByModule(const std::vector<std::unique_ptr<TZEPTDataEntry>>& entries) {
    std::vector<ModuleLayout> modules;
    for (const auto& entry : entries) {
        ModuleLayout* module = nullptr;
        for (ModuleLayout& known : modules) {
            if (known.Type == entry->ModuleType && known.Number == entry->ModuleNumber) {
                module = &known;
                break;
            }
        }
        if (module == nullptr) {
            module = &modules.emplace_back();
            module->Type = entry->ModuleType;
            module->Number = entry->ModuleNumber;
        }
        module->Blocks.push_back(entry.get());
    }
    return modules;
}

// Counts are stored in single bytes, so 255 is the most a table may hold.
constexpr std::size_t kMaxCount = std::numeric_limits<std::uint8_t>::max();

// Places every block table and block; false when something passes the linker's limit or a
// count or length does not fit its field. Returns the image size through size.
bool PlaceModules(std::vector<ModuleLayout>& modules, std::size_t& size) {
    if (modules.size() > kMaxCount) {
        return false;
    }
    // Free space starts after the header and module table: with two modules, at
    // kImageModuleTableOffset + 2 * kEntrySize.
    std::size_t free = zept::kImageModuleTableOffset + zept::kEntrySize * modules.size();
    for (ModuleLayout& module : modules) {
        if (module.Blocks.size() > kMaxCount) {
            return false;
        }
        module.TableOffset = static_cast<std::uint32_t>(free);
        free += zept::kBlockTableHeaderSize + zept::kEntrySize * module.Blocks.size();
        // The block table is checked against the limit before any of its blocks is placed.
        if (free > kMaxLinkedImageLength) {
            return false;
        }
        for (const TZEPTDataEntry* block : module.Blocks) {
            // Once free is known to be within the limit, the subtraction cannot wrap, so this
            // comparison cannot overflow.
            if (block->Data.size() > kMaxBlockLength ||
                block->Data.size() > kMaxLinkedImageLength - free) {
                return false;
            }
            module.DataOffsets.push_back(static_cast<std::uint32_t>(free));
            free += block->Data.size();
        }
    }
    size = free;
    return true;
}

// Writes the mark and version, the size twice, zero padding up to the CRC offset, a CRC8 over
// every byte written so far, then the module count twice.
void WriteHeader(ByteWriter& out, std::uint32_t size, std::size_t moduleCount) {
    out.U8(zept::kImageMark);
    out.U8(zept::kImageVersion);
    out.U32(size);
    out.U32(size);
    // Pads from wherever the writer is now; if it is already at the CRC offset the loop adds
    // nothing.
    for (std::size_t i = out.Size(); i < zept::kImageCrcOffset; ++i) {
        out.U8(0);
    }
    const std::uint8_t crc = Crc8(zept::kImageCrcStart, out.Data());
    out.U8(crc);
    out.U8(static_cast<std::uint8_t>(moduleCount));
    out.U8(static_cast<std::uint8_t>(moduleCount));
}

// Kind, zero byte, type, number, 32-bit table offset and four zero bytes: 12 bytes, the same shape
// as a block entry.
void WriteModuleEntry(ByteWriter& out, const ModuleLayout& module) {
    out.U8(zept::kEntryKindModule);
    out.U8(0);
    out.U8(module.Type);
    out.U8(module.Number);
    out.U32(module.TableOffset);
    out.U16(0);
    out.U16(0);
}

void WriteBlockTableAndData(ByteWriter& out, const ModuleLayout& module) {
    // The count fits a byte because PlaceModules refused more than 255 blocks.
    const auto count = static_cast<std::uint8_t>(module.Blocks.size());
    out.U8(count);
    out.U8(count);
    for (std::size_t i = 0; i < module.Blocks.size(); ++i) {
        const TZEPTDataEntry& block = *module.Blocks[i];
        out.U8(zept::kEntryKindBlock);
        out.U8(0);
        out.U8(block.BlockFlag);
        out.U8(block.BlockIndex);
        out.U32(module.DataOffsets[i]);
        out.U16(static_cast<std::uint16_t>(block.Data.size()));
        out.U16(0);
    }
    for (const TZEPTDataEntry* block : module.Blocks) {
        out.Bytes(block->Data);
    }
}

}  // namespace

void TZEPTDataBatch::Add(std::uint8_t moduleType, std::uint8_t moduleNumber,
                         std::uint8_t blockIndex, TBytes data) {
    auto entry = std::make_unique<TZEPTDataEntry>();
    entry->ModuleType = moduleType;
    entry->ModuleNumber = moduleNumber;
    entry->BlockIndex = blockIndex;
    entry->Data = std::move(data);
    Add(std::move(entry));
}

// A placing failure gives one message and an empty image; otherwise the writer reserves the
// computed size and writes everything in one go.
TBytes TZEPTDataBatch::Link(TAbstractCompiler& compiler) const {
    std::vector<ModuleLayout> modules = GroupByModule(entries_);
    std::size_t size = 0;
    if (!PlaceModules(modules, size)) {
        compiler.ReportLinkedImageTooBig();
        return {};
    }
    ByteWriter out;
    out.Reserve(size);
    WriteHeader(out, static_cast<std::uint32_t>(size), modules.size());
    for (const ModuleLayout& module : modules) {
        WriteModuleEntry(out, module);
    }
    for (const ModuleLayout& module : modules) {
        WriteBlockTableAndData(out, module);
    }
    return out.Take();
}

}  // namespace zt
