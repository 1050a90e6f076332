#include "compilers/vant2DeCompilerBlocks.h"

#include <algorithm>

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
void StoreElements(const TKeySequence& from, TKeySequence& to) {
    to.Clear();
    for (const TKeySeqElement& element : from) {
        to.Add(element);
    }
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

// Whether slot lies in the column or row after the anchor's (or both): the only cells a key of
// several cells can add to its lowest-numbered cell.
bool IsFurtherCellOf(std::size_t anchor, std::size_t slot, std::int32_t rows) {
    if (rows <= 0) {
        return false;
    }
    const auto r = static_cast<std::size_t>(rows);
    const std::size_t columnStep = slot / r - anchor / r;
    const auto rowStep = static_cast<std::ptrdiff_t>(slot % r) - static_cast<std::ptrdiff_t>(anchor % r);
    return slot > anchor && columnStep <= 1 && (rowStep == 0 || rowStep == 1);
}

void GrowShape(TContainerAbstractKey& anchor, const TContainerAbstractKey& cell) {
    const TCellOffset direction = ShapeDirection(anchor.Shape);
    std::int32_t columns = direction.dx != 0 ? 1 : 0;
    std::int32_t rows = direction.dy != 0 ? 1 : 0;
    if (cell.Col > anchor.Col) {
        columns = 1;
    }
    if (cell.Row > anchor.Row) {
        rows = 1;
    }
    anchor.Shape = DirectionToShape(columns, rows);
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
    const std::size_t slots = std::min<std::size_t>(*count, matrix.KeyCount());
    // The slot that first showed each cell number of a key of several cells.
    std::array<std::optional<std::size_t>, kMaxMergedKeys + 1> firstSlotOfCell;
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const std::uint16_t offset = table.U16().value_or(0);
        if (offset == 0) {
            continue;
        }
        ByteReader record = ReaderAt(block, offset);
        const auto flags = record.U8();
        const auto cell = record.U8();
        const auto down = CountedBytes(record);
        const auto up = CountedBytes(record);
        if (!flags || !cell || !down || !up) {
            return TImageResult::Damaged;
        }
        TKeyRecordPlan& key = plan.Records.emplace_back();
        key.Slot = slot;
        if (*cell != 0 && firstSlotOfCell[*cell]) {
            if (!IsFurtherCellOf(*firstSlotOfCell[*cell], slot, matrix.Rows)) {
                return TImageResult::Damaged;
            }
            key.GrowsKey = firstSlotOfCell[*cell];
            continue;
        }
        if (*cell != 0) {
            firstSlotOfCell[*cell] = slot;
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
    return TImageResult::Decompiled;
}

void ApplyLayerBlock(TLayerBlockPlan& plan, TKeyMatrixData& matrix) {
    for (TKeyRecordPlan& record : plan.Records) {
        TContainerAbstractKey& key = *matrix.GetKey(record.Slot);
        if (record.GrowsKey) {
            GrowShape(*matrix.GetKey(*record.GrowsKey), key);
            continue;
        }
        TKeyLayer& layer = key.Layers[static_cast<std::size_t>(plan.Layer)];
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
        if (plan.Layer == 0) {
            key.KeyType = record.KeyType;
            key.Caption = key.MakeCaption();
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
