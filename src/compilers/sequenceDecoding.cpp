#include "compilers/sequenceDecoding.h"

#include "model/KeyConsts.h"

namespace zt {

std::size_t DecodeSet2Code(std::span<const std::uint8_t> bytes, TKeySequence& sequence) {
    if (const TSet2Match key = FindKeyBySet2Code(bytes);
        key.Result == CodeSearch::Found && key.CodeLength > 0) {
        sequence.Add(key.IsMake ? ElementKind::KeyDown : ElementKind::KeyUp, key.Key);
        return key.CodeLength;
    }
    if (const TSet1Match set1 = FindSet1CodeBySet2Sequence(bytes);
        set1.Result == CodeSearch::Found && set1.CodeLength > 0) {
        sequence.Add(ElementKind::Set1Code, set1.Record);
        return set1.CodeLength;
    }
    return 1;
}

TKeySeqElement CharacterLineElement(std::uint8_t byte) {
    constexpr std::uint8_t kUnassigned = 0x98;
    const bool shows = (byte >= 0x20 && byte <= 0x7E) || (byte >= 0x80 && byte != kUnassigned);
    return {shows ? ElementKind::Character : ElementKind::RawByte, byte};
}

}  // namespace zt
