// The reader blocks of the second-generation compiler.

#include <array>
#include <utility>

#include "compilers/blockWriter.h"
#include "compilers/zeptCompiler.h"
#include "model/dataMSR.h"

namespace zt {
namespace {

// Byte offset of a table entry's 16-bit offset word: the count takes bytes 0-1 and entry n sits at
// 2 + 2n, so entry 3 is at byte 6. Given an entry count it also gives the whole table's size, e.g.
// 4 slots need 10 bytes.
constexpr std::size_t TableEntry(std::size_t entry) {
    return 2 + 2 * entry;
}

// Plain ASCII range check; any other byte, including lower-case letters, gives false.
bool IsUpperCaseLetter(std::uint8_t c) {
    return c >= 'A' && c <= 'Z';
}

// The reader commands that end the ZEPT reader table, by table entry.
constexpr std::array<std::pair<std::size_t, std::uint8_t>, 4> kReaderCommands{{
    {zept::kZeptReaderCommandEntry, zept::kCmdReaderA4},
    {zept::kZeptReaderCommandEntry + 1, zept::kCmdReaderA5},
    {zept::kZeptReaderCommandEntry + 2, zept::kCmdReaderA6},
    {zept::kZeptReaderCommandEntry + 3, zept::kCmdReader9C},
}};

}  // namespace

// Builds a table of one offset per slot, then appends one record per track that is sent: two zero
// bytes, the header's length and bytes, then the terminator's length and bytes. A track that is
// not sent, is too long or has nothing in either part keeps its table entry unwritten. The block
// is dropped when it overflows or stays under the minimum size.
TBytes TZEPT_Abstract_Compiler::CompileVant2MSR(const TMSRData& reader) {
    // The fourth record (sent when a card cannot be read) is compiled for an advanced reader
    // whether or not it is enabled.
    const bool advanced = dynamic_cast<const TAdvancedMSRData*>(&reader) != nullptr;
    // Advanced readers get a larger table, so the on-fail record has a slot to go in.
    const std::size_t slots = advanced ? zept::kVant2AdvancedReaderSlots : zept::kVant2ReaderSlots;
    TBlockWriter block(TableEntry(slots));
    block.SetU16(0, static_cast<std::uint16_t>(slots));
    for (std::size_t i = 0; i < slots; ++i) {
        const TMSR_TrackData& track = reader.Tracks[i];
        // Example: on an advanced reader, a disabled on-fail record is still compiled, while a
        // disabled ordinary track is skipped.
        const bool sent = track.Enabled || (advanced && i == TMSRData::kOnFailRecord);
        if (!sent) {
            continue;
        }
        // Messages number tracks from 1, so slot 0 is reported as track 1.
        const int number = static_cast<int>(i) + 1;
        const TBytes header = CompileSequence(true, kKeyTypeMacro, track.Header);
        const TBytes terminator = CompileSequence(true, kKeyTypeMacro, track.Terminator);
        // Both checks run before skipping, so a track with both parts too long gets two messages.
        bool fits = true;
        if (header.size() > kMaxEncodedLength) {
            ReportTrackHeaderTooLong(reader, number);
            fits = false;
        }
        if (terminator.size() > kMaxEncodedLength) {
            ReportTrackTerminatorTooLong(reader, number);
            fits = false;
        }
        // With both parts empty no record is appended and the slot's entry is left as the writer
        // set it.
        if (!fits || (header.empty() && terminator.empty())) {
            continue;
        }
        TBytes record{0, 0, static_cast<std::uint8_t>(header.size())};
        record.insert(record.end(), header.begin(), header.end());
        record.push_back(static_cast<std::uint8_t>(terminator.size()));
        record.insert(record.end(), terminator.begin(), terminator.end());
        // When Append gives no offset the entry stays unwritten; the TooBig check after the loop
        // decides whether the block is kept.
        if (const auto offset = block.Append(record)) {
            block.SetU16(TableEntry(i), *offset);
        }
    }
    if (block.TooBig()) {
        ReportBlockTooBig(kMsrBlock);
        return {};
    }
    // A block this small is returned empty, so the batch gets no reader block at all.
    if (block.Size() < zept::kVant2ReaderMinBlock) {
        return {};
    }
    return block.Take();
}

// Fills a fixed table: first one entry per card character, then a header and a terminator entry
// per track, then the four device commands. A reader that is empty gives no block.
TBytes TZEPT_Abstract_Compiler::CompileZeptMSR(const TMSRData& reader) {
    if (reader.IsEmpty()) {
        return {};
    }
    TBlockWriter block(TableEntry(zept::kZeptReaderEntries));
    block.SetU16(0, zept::kZeptReaderEntries);
    const auto append = [&block](std::size_t entry, const TBytes& record) {
        if (const auto offset = block.Append(record)) {
            block.SetU16(TableEntry(entry), *offset);
        }
    };
    // The characters a card can hold, as this interface sends them.
    for (std::size_t i = 0; i < zept::kZeptReaderChars; ++i) {
        // Character codes run on from kZeptReaderFirstChar, one per entry, in entry order.
        auto character = static_cast<std::uint8_t>(zept::kZeptReaderFirstChar + i);
        // Letters go out as the lower-case ones on every interface: a keyboard types them
        // without Shift, and host software set up for these readers expects the serial line
        // to carry them in lower case too.
        if (IsUpperCaseLetter(character)) {
            // Example: 'C' (0x43) becomes 'c' (0x63); other characters go out unchanged.
            character = static_cast<std::uint8_t>(character - 'A' + 'a');
        }
        TKeySequence plain;
        plain.Add(ElementKind::Character, character);
        // The record is compiled from a sequence tied to the content manager and filled from the
        // plain one-character sequence.
        TKeySequence sent(&ContentManager());
        sent.Assign(plain);
        append(i, SequenceRecordOf(CompileSequence(true, kKeyTypeMacro, sent)));
    }
    for (std::size_t i = 0; i < zept::kZeptReaderTracks; ++i) {
        const TMSR_TrackData& track = reader.Tracks[i];
        const int number = static_cast<int>(i) + 1;
        // Track i's header is at kZeptReaderTrackEntry + 2i and its terminator at the next entry,
        // so the second track (i = 1) uses +2 and +3.
        const std::size_t headerEntry = zept::kZeptReaderTrackEntry + 2 * i;
        const TBytes header = CompileSequence(true, kKeyTypeMacro, track.Header);
        // Header and terminator are checked on their own here: a part that is too long or empty
        // leaves only its own entry unwritten.
        if (header.size() > kMaxEncodedLength) {
            ReportTrackHeaderTooLong(reader, number);
        } else if (!header.empty()) {
            append(headerEntry, SequenceRecordOf(header));
        }
        const TBytes terminator = CompileSequence(true, kKeyTypeMacro, track.Terminator);
        if (terminator.size() > kMaxEncodedLength) {
            ReportTrackTerminatorTooLong(reader, number);
        } else if (!terminator.empty()) {
            append(headerEntry + 1, SequenceRecordOf(terminator));
        }
    }
    // The commands are compiled after all track records, into the fixed entries listed in
    // kReaderCommands.
    for (const auto& [entry, command] : kReaderCommands) {
        TKeySequence sequence;
        sequence.Add(ElementKind::DeviceCommand, command);
        append(entry, SequenceRecordOf(CompileSequence(true, kKeyTypeMacro, sequence)));
    }
    if (block.TooBig()) {
        ReportBlockTooBig(kMsrBlock);
        return {};
    }
    return block.Take();
}

}  // namespace zt
