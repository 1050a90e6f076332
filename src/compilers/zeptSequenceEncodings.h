#pragma once

#include <cstdint>

#include "compilers/zeptCompilerDefs.h"

namespace zt {

class TKeySequence;

// The three sequence encodings of the second-generation devices. For a macro key (key type 0)
// each encodes the elements its interface can send and leaves the others out; for any other
// key type the sequence is not used and the key's command is written instead (on the up part
// only a shift key writes anything).
//
// A pause longer than one command holds becomes several pause commands; it never turns into
// another command.

//
// Each appends the encoded bytes to out; the Encode forms give them alone.

// Set-2 scan codes; set-1 code elements as their set-2 strings.
void AppendPS2Sequence(TBytes& out, bool isDown, std::int32_t keyType,
                       const TKeySequence& sequence);
// HID usages in runs of key downs, key ups and clicks. Free access mode has no USB command.
void AppendUSBSequence(TBytes& out, bool isDown, std::int32_t keyType,
                       const TKeySequence& sequence);
// Characters and raw bytes. Free access mode has no RS232 command.
void AppendRS232Sequence(TBytes& out, bool isDown, std::int32_t keyType,
                         const TKeySequence& sequence);

TBytes EncodePS2Sequence(bool isDown, std::int32_t keyType, const TKeySequence& sequence);
TBytes EncodeUSBSequence(bool isDown, std::int32_t keyType, const TKeySequence& sequence);
TBytes EncodeRS232Sequence(bool isDown, std::int32_t keyType, const TKeySequence& sequence);

}  // namespace zt
