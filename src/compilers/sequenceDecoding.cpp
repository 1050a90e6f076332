/*
 * Turns bytes of an encoded part back into sequence elements: both set-2 decoders look positions
 * up in the shared table, which gives an element and its byte length.
 */
#include "compilers/sequenceDecoding.h"

#include "compilers/set2CodeTable.h"

namespace zt {

std::size_t DecodeSet2Code(std::span<const std::uint8_t> bytes, TKeySequence& sequence) {
    const TSet2Decoded found = Set2CodeTable().Find(bytes);
    // Length 0 means no code starts here; advancing one byte keeps the caller's loop moving.
    if (found.Length == 0) {
        return 1;
    }
    sequence.Add(found.Element);
    return found.Length;
}

void DecodeSet2CodesMergingClicks(std::span<const std::uint8_t> run, TKeySequence& sequence) {
    const TSet2CodeTable& codes = Set2CodeTable();
    std::size_t position = 0;
    while (position < run.size()) {
        const TSet2Decoded found = codes.Find(run.subspan(position));
        if (found.Length == 0) {
            ++position;
            continue;
        }
        sequence.AddMergingClick(found.Element);
        position += found.Length;
    }
}

TKeySeqElement CharacterLineElement(std::uint8_t byte) {
    constexpr std::uint8_t kUnassigned = 0x98;
    // Control bytes 0x00..0x1F, 0x7F and kUnassigned become raw bytes: 0x41 is a character, 0x0D a
    // raw byte.
    const bool shows = (byte >= 0x20 && byte <= 0x7E) || (byte >= 0x80 && byte != kUnassigned);
    return {shows ? ElementKind::Character : ElementKind::RawByte, byte};
}

}  // namespace zt
