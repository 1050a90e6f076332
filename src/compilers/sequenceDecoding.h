#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/dataAbstractKey.h"

namespace zt {

// What the decompilers of both device generations read alike out of an encoded part.

// Decodes the set-2 code at the start of bytes into the sequence: a key's make or break code
// as its key down or up, else the set-1 code record whose set-2 string it is. Returns how many
// bytes it took; a byte that begins neither is passed over (1). A key down directly followed
// by its key up was a click: the decompiler merges them (TKeySequence::MergeClicks) once the
// whole part is read.
std::size_t DecodeSet2Code(std::span<const std::uint8_t> bytes, TKeySequence& sequence);

// Decodes every set-2 code of a run of data bytes, one after the other, the same way, and
// merges clicks as it goes (TKeySequence::AddMergingClick): a sequence decoded from its start
// this way needs no MergeClicks afterwards.
void DecodeSet2CodesMergingClicks(std::span<const std::uint8_t> run, TKeySequence& sequence);

// The element of one byte of a character line. The image does not say whether it was a
// character or a raw byte: what shows as a character in the single-byte code page (ASCII from
// the space to the tilde, and the upper half but for the one code that has no character there)
// comes back as one, everything else as a raw byte.
TKeySeqElement CharacterLineElement(std::uint8_t byte);

}  // namespace zt
