#include "compilers/vant2DeCompilerBlocks.h"

#include <algorithm>
#include <cstdint>

#include "compilers/compile_checks_encoding.h"
#include "compilers/vant2DeCompiler.h"
#include "compilers/zeptCompilerDefs.h"
#include "model/bytes.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/keyshapes.h"

namespace zt {
namespace {

// Stores decoded elements exactly as the device holds them; the content manager of the target
// is not asked to rewrite them.
void StoreElements(TKeySequence& from, TKeySequence& to) {
    to.TakeElements(from);
}

// Decodes bytes whose key type does not matter (track and user sequences).
TKeySequence DecodePlain(const TAbstractVANT2Decompiler& decoder,
                         std::span<const std::uint8_t> bytes) {
    TKeySequence sequence;
    LockAction num = LockAction::DontChange;
    LockAction caps = LockAction::DontChange;
    decoder.DecodeSequence(sequence, bytes, num, caps);
    return sequence;
}

// A length byte and that many bytes.
std::optional<std::span<const std::uint8_t>> CountedBytes(ByteReader& reader) {
    const auto length = reader.U8();
    if (!length) {
        return std::nullopt;
    }
    return reader.Bytes(*length);
}

// A reader placed at an offset counted from the block start; a failed reader when the offset
// lies outside the block.
ByteReader ReaderAt(std::span<const std::uint8_t> block, std::size_t offset) {
    ByteReader reader(block);
    reader.Seek(offset);
    return reader;
}

// The records of reader tables and users open with two reserved bytes; the reader starts
// after them.
ByteReader RecordBodyAt(std::span<const std::uint8_t> block, std::size_t offset) {
    ByteReader reader = ReaderAt(block, offset);
    reader.Skip(2);
    return reader;
}

// The counted bytes of one sequence, decoded.
std::optional<TKeySequence> ReadSequence(const TAbstractVANT2Decompiler& decoder,
                                         ByteReader& record) {
    const auto bytes = CountedBytes(record);
    if (!bytes) {
        return std::nullopt;
    }
    return DecodePlain(decoder, *bytes);
}

// The record form of reader tables and unrecognised-user macros: two reserved bytes, then
// the counted bytes of one sequence.
std::optional<TKeySequence> ReadSequenceRecord(const TAbstractVANT2Decompiler& decoder,
                                               std::span<const std::uint8_t> block,
                                               std::size_t offset) {
    ByteReader record = RecordBodyAt(block, offset);
    return ReadSequence(decoder, record);
}

// The 16-bit entry at a table index after the block's leading count.
std::optional<std::uint16_t> TableEntry(std::span<const std::uint8_t> block, std::size_t index) {
    ByteReader reader = ReaderAt(block, 2 + 2 * index);
    return reader.U16();
}

// Hands the record that each table entry from first to end points at (an entry of 0 points at
// none) to readRecord with the entry's index, past the record's reserved bytes. readRecord
// returns false for a damaged record; a damaged entry or record makes the block damaged.
template <typename ReadRecord>
TImageResult ReadTableRecords(std::span<const std::uint8_t> block, std::size_t first,
                              std::size_t end, ReadRecord readRecord) {
    for (std::size_t index = first; index < end; ++index) {
        const auto offset = TableEntry(block, index);
        if (!offset) {
            return TImageResult::Damaged;
        }
        if (*offset == 0) {
            continue;
        }
        ByteReader record = RecordBodyAt(block, *offset);
        if (!readRecord(index, record)) {
            return TImageResult::Damaged;
        }
    }
    return TImageResult::Decompiled;
}

// The further cells of a merged key lead to its record from slots after its first one: the
// next slot when the key spans a further row, the slot one column on when it spans a further
// column, and the slot after that when it spans both. Adds what the step from the first slot
// tells to spans (1 where the key spans a further column or row); false for a step that no
// merged key takes.
bool AddSpan(TCellOffset& spans, std::size_t step, std::size_t rows) {
    if (step == rows) {
        spans.dx = 1;
    } else if (step == 1) {
        spans.dy = 1;
    } else if (step == rows + 1) {
        spans = {1, 1};
    } else {
        return false;
    }
    return true;
}

// Where the further cells of a merged key lie from the cell of its first slot. A key spans
// towards the next column or row where the matrix has one. At the bottom row the next slot is
// the top cell of the next column, and past the last column there are no cells: a key laid
// out from there points up or to the left, so it reaches that way. Keys of our own layout,
// whose first slot is their top-left cell, always reach right and down.
TCellOffset ReachOf(const TKeyMatrixData& matrix, std::size_t slot, TCellOffset spans) {
    const auto rows = static_cast<std::size_t>(matrix.Rows);
    const auto col = static_cast<std::int32_t>(slot / rows);
    const auto row = static_cast<std::int32_t>(slot % rows);
    TCellOffset reach;
    if (spans.dx != 0) {
        reach.dx = matrix.KeyAt(col + 1, row) != nullptr ? 1 : -1;
    }
    if (spans.dy != 0) {
        reach.dy = matrix.KeyAt(col, row + 1) != nullptr ? 1 : -1;
    }
    return reach;
}

// The key keeps the direction it already reaches in for a column or row that this layer's
// block does not show it spanning.
void GrowShape(TContainerAbstractKey& key, TCellOffset reach) {
    const TCellOffset current = ShapeDirection(key.Shape);
    key.Shape = DirectionToShape(reach.dx != 0 ? reach.dx : current.dx,
                                 reach.dy != 0 ? reach.dy : current.dy);
}

// The layer's flags, sequences and Caps and Num actions as one record gives them.
void ApplyKeyRecord(TKeyRecordPlan& record, TKeyLayer& layer) {
    layer.AutoRepeat = (record.Flags & zept::kKeyFlagAutoRepeat) != 0;
    layer.Click =
        static_cast<KeyClick>((record.Flags >> zept::kKeyFlagClickShift) & zept::kTwoBitMask);
    layer.AccessLevel = (record.Flags >> zept::kKeyFlagAccessShift) & zept::kTwoBitMask;
    if (record.HasDown) {
        StoreElements(record.Down, layer.Down);
    }
    // Caps and Num commands lead every key type's down part, so they come back for keys of
    // every type.
    layer.CapsAction = record.CapsAction;
    layer.NumAction = record.NumAction;
    if (record.HasUp) {
        StoreElements(record.Up, layer.Up);
    }
}

}  // namespace

TImageResult ReadLayerBlock(const TAbstractVANT2Decompiler& decoder,
                            std::span<const std::uint8_t> block, int layer,
                            const TKeyMatrixData& matrix, TLayerBlockPlan& plan) {
    plan.Layer = layer;
    plan.Records.clear();
    ByteReader table(block);
    const auto count = table.U16();
    if (!count || 2 + 2 * static_cast<std::size_t>(*count) > block.size()) {
        return TImageResult::Damaged;
    }
    const std::size_t keys = matrix.KeyCount();
    const auto rows = static_cast<std::size_t>(std::max<std::int32_t>(matrix.Rows, 1));
    // Per cell number of a merged key, its record in the plan (kNone before its first slot).
    constexpr std::size_t kNone = SIZE_MAX;
    std::array<std::size_t, kMaxMergedKeys + 1> recordOfCell;
    recordOfCell.fill(kNone);
    plan.Records.reserve(std::min<std::size_t>(*count, keys));
    for (std::size_t slot = 0; slot < *count; ++slot) {
        const std::uint16_t offset = table.U16().value_or(0);
        if (offset == 0) {
            continue;
        }
        ByteReader record = ReaderAt(block, offset);
        const auto flags = record.U8();
        const std::uint8_t cell = record.U8().value_or(0);
        TKeyRecordPlan* merged =
            cell != 0 && recordOfCell[cell] != kNone ? &plan.Records[recordOfCell[cell]] : nullptr;
        if (slot >= keys) {
            // Past the matrix only the further cells of a key inside it count.
            if (merged != nullptr) {
                AddSpan(merged->Reach, slot - merged->Slot, rows);
            }
            continue;
        }
        const auto down = CountedBytes(record);
        const auto up = CountedBytes(record);
        if (!flags || !down || !up) {
            return TImageResult::Damaged;
        }
        if (merged != nullptr) {
            if (!AddSpan(merged->Reach, slot - merged->Slot, rows)) {
                return TImageResult::Damaged;
            }
            continue;  // the further cell itself stays empty
        }
        TKeyRecordPlan& key = plan.Records.emplace_back();
        key.Slot = slot;
        key.Merged = cell != 0;
        if (key.Merged) {
            recordOfCell[cell] = plan.Records.size() - 1;
        }
        key.Flags = *flags;
        key.HasDown = !down->empty();
        if (key.HasDown) {
            key.KeyType = decoder.DecodeSequence(key.Down, *down, key.NumAction, key.CapsAction);
        }
        if (key.KeyType == kKeyTypeMacro && !up->empty()) {
            key.HasUp = true;
            key.Up = DecodePlain(decoder, *up);
        }
    }
    for (TKeyRecordPlan& key : plan.Records) {
        key.Reach = ReachOf(matrix, key.Slot, key.Reach);
    }
    return TImageResult::Decompiled;
}

void ApplyLayerBlocks(TLayerBlockPlans& plans, TKeyMatrixData& matrix) {
    // Layer by layer from the lowest, whatever order the image gives its blocks in.
    std::stable_sort(
        plans.begin(), plans.end(),
        [](const TLayerBlockPlan& a, const TLayerBlockPlan& b) { return a.Layer < b.Layer; });
    std::vector<bool> typed(matrix.KeyCount(), false);
    for (TLayerBlockPlan& plan : plans) {
        for (TKeyRecordPlan& record : plan.Records) {
            TContainerAbstractKey& key = *matrix.GetKey(record.Slot);
            if (record.Merged) {
                GrowShape(key, record.Reach);
            }
            ApplyKeyRecord(record, key.Layers[static_cast<std::size_t>(plan.Layer)]);
            // Every record of a key carries its type. A cell under a merged key has no record of
            // its own on the layers where the merged key is sent, layer 0 among them, so its type
            // comes from the first layer where it has one.
            if (!typed[record.Slot]) {
                typed[record.Slot] = true;
                key.KeyType = record.KeyType;
                // A merged key's record is not given a caption: the key keeps the one it has.
                if (!record.Merged) {
                    key.Caption = key.MakeCaption();
                }
            }
        }
    }
}

TImageResult ReadVant2ReaderBlock(const TAbstractVANT2Decompiler& decoder,
                                  std::span<const std::uint8_t> block, TReaderPlan& plan) {
    ByteReader table(block);
    const auto low = table.U8();
    const auto high = table.U8();
    if (!low || !high) {
        return TImageResult::Damaged;
    }
    const std::size_t tracks = std::min<std::size_t>(*low + *high, plan.Headers.size());
    return ReadTableRecords(block, 0, tracks, [&](std::size_t track, ByteReader& record) {
        auto header = ReadSequence(decoder, record);
        auto terminator = ReadSequence(decoder, record);
        if (!header || !terminator) {
            return false;
        }
        plan.Headers[track] = std::move(*header);
        plan.Terminators[track] = std::move(*terminator);
        return true;
    });
}

TImageResult ReadZeptReaderBlock(const TAbstractVANT2Decompiler& decoder,
                                 std::span<const std::uint8_t> block, const TMSRData& reader,
                                 TReaderPlan& plan) {
    ByteReader table(block);
    const auto count = table.U16();
    if (!count) {
        return TImageResult::Damaged;
    }
    const bool advanced = dynamic_cast<const TAdvancedMSRData*>(&reader) != nullptr;
    const std::size_t tracks = advanced ? TMSRData::kTrackCount : zept::kZeptReaderTracks;
    // Each track has two entries, header and terminator; the table may end before them.
    const std::size_t first = zept::kZeptReaderTrackEntry;
    const std::size_t end = std::min<std::size_t>(*count, first + 2 * tracks);
    return ReadTableRecords(block, first, end, [&](std::size_t entry, ByteReader& record) {
        auto sequence = ReadSequence(decoder, record);
        if (!sequence) {
            return false;
        }
        const std::size_t track = (entry - first) / 2;
        auto& target = (entry - first) % 2 == 0 ? plan.Headers : plan.Terminators;
        target[track] = std::move(*sequence);
        return true;
    });
}

void ApplyReader(TReaderPlan& plan, TMSRData& reader) {
    for (std::size_t track = 0; track < reader.Tracks.size(); ++track) {
        if (plan.Headers[track]) {
            StoreElements(*plan.Headers[track], reader.Tracks[track].Header);
        }
        if (plan.Terminators[track]) {
            StoreElements(*plan.Terminators[track], reader.Tracks[track].Terminator);
        }
    }
}

TImageResult ReadTouchBlock(const TAbstractVANT2Decompiler& decoder,
                            std::span<const std::uint8_t> block, TTouchPlan& plan) {
    ByteReader table(block);
    const auto low = table.U8();
    const auto high = table.U8();
    const auto defaultOffset = table.U16();
    if (!low || !high || !defaultOffset) {
        return TImageResult::Damaged;
    }
    if (*defaultOffset != 0) {
        plan.UnrecognisedUserMacro = ReadSequenceRecord(decoder, block, *defaultOffset);
        if (!plan.UnrecognisedUserMacro) {
            return TImageResult::Damaged;
        }
    }
    const std::size_t slots = static_cast<std::size_t>(*low) + *high;
    return ReadTableRecords(block, 1, slots, [&](std::size_t, ByteReader& record) {
        const auto password = CountedBytes(record);
        const auto name = CountedBytes(record);
        const auto keyCode = CountedBytes(record);
        record.Skip(1);  // the length of the access level, which is one byte
        const auto accessLevel = record.U8();
        if (!password || !name || !keyCode || !accessLevel) {
            return false;
        }
        auto user = std::make_unique<TTouchUser>();
        LockAction num = LockAction::DontChange;
        LockAction caps = LockAction::DontChange;
        decoder.DecodeSequence(user->Password, *password, num, caps);
        user->UserName.assign(name->begin(), name->end());
        user->KeyCode.assign(keyCode->begin(), keyCode->end());
        user->AccessLevel = *accessLevel;
        plan.Users.push_back(std::move(user));
        return true;
    });
}

void ApplyTouch(TTouchPlan& plan, TTouchData& touch) {
    if (plan.UnrecognisedUserMacro) {
        StoreElements(*plan.UnrecognisedUserMacro, touch.UnrecognisedUserMacro);
    }
    for (auto& user : plan.Users) {
        touch.Users.Add(std::move(user));
    }
    plan.Users.clear();
}

}  // namespace zt
