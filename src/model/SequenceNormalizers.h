#pragma once

namespace zt {

class TKeySequence;

// The two ways a key macro is rewritten into what a device kind can send; the content
// managers apply them whenever elements are appended to a sequence.

// For PS/2 and USB keyboards: every character and raw byte becomes a click of the first key
// that types it, with Shift pressed around it or released around it as the character and the
// shift keys held at that point need; a byte that no key types is dropped.
void NormalizeForKeyboard(TKeySequence& sequence);

// For RS232 and RS485 devices: a key down or click becomes the character the key types
// (shifted while a shift key is held), a key up is dropped, and keys that type nothing give
// nothing.
void NormalizeForAscii(TKeySequence& sequence);

}  // namespace zt
