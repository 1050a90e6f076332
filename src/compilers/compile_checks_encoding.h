#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "compilers/abstractcompiler.h"
#include "model/ErrorManager.h"
#include "model/dataAbstractKey.h"
#include "model/dataid.h"

namespace zt {

class TKeyMatrixData;
class TKYNData;
class TMSRData;
class TTouchData;

// Checks for content that an encoding would drop or change without a word: every element,
// key type or setting that the device image cannot carry gets a message, so that the user
// learns what the device will not do before the upload.
//
// Each message says what the image really carries, by one rule for both device generations:
// what an encoding cannot hold is left out, and a key without a code in the encoding's code
// table is sent as the code 00, which types nothing.
//
// A compiler describes its encoding once with TEncodingCapabilities (the five encodings of
// the two device generations are below) and calls, before it encodes:
//
//     CheckKeyMatrixEncoding(*Errors, matrix, LayerCount, kMyEncoding);   // each key matrix
//     ReportLayersBeyondCount(*Errors, matrix, LayerCount);                // not on ZEPT
//     CheckReaderEncoding(*Errors, reader, kMyEncoding);                  // a reader part
//     CheckKynEncoding(*Errors, kyn, kMyEncoding, maxUsers);              // fingerprint users
//     CheckTouchEncoding(*Errors, touch, kMyEncoding, maxUsers);          // touch-memory users
//
// and, while it numbers merged keys, ReportMergedKeyAsSingle for a merged key that no
// longer gets a cell number. Pauses longer than an element holds are not reported: the
// compilers split them. Messages name the data item as the other compile messages do.

// Where an encoding takes the code of a key press or release.
enum class KeyCodeTable : std::uint8_t {
    None,      // key presses are not sent at all
    Set2,      // PS/2 set-2 make and break codes
    HidUsage,  // USB HID usages
};

// What one encoding can carry.
struct TEncodingCapabilities {
    // The element kinds sent (bit n: ElementKind n); elements of the other kinds are dropped.
    std::bitset<9> Elements;
    // The key types that compile to something (bit n: key type n); keys of the other types
    // send nothing.
    std::bitset<12> KeyTypes;
    // The code table of key presses and releases; a key without a code in it sends 00.
    KeyCodeTable Codes = KeyCodeTable::None;
    // Characters and raw bytes of value 0xFF are sent.
    bool ByteFF = true;
    // The key records hold the access level that a key needs.
    bool AccessLevels = true;
    // The key records hold the Caps Lock and Num Lock actions.
    bool CapsNumActions = true;
    // A reader track sends its check character (LRC) without the sentinels.
    bool LrcWithoutSentinels = true;
};

constexpr std::bitset<9> ElementKinds(std::initializer_list<ElementKind> kinds) {
    unsigned long long mask = 0;
    for (const ElementKind kind : kinds) {
        mask |= 1ULL << static_cast<unsigned>(kind);
    }
    return std::bitset<9>(mask);
}

// Key types 0 .. last.
constexpr std::bitset<12> KeyTypesUpTo(std::int32_t last) {
    return std::bitset<12>((1ULL << static_cast<unsigned>(last + 1)) - 1);
}

// First generation, PS/2 (VANT and QEL keyboards, PYX readers): key codes, pauses and set-1
// codes; neither access levels nor Caps and Num actions; LRC only with the sentinels.
inline constexpr TEncodingCapabilities kVantPs2Encoding{
    .Elements = ElementKinds({ElementKind::KeyDown, ElementKind::KeyUp, ElementKind::Click,
                              ElementKind::Pause, ElementKind::Set1Code}),
    .KeyTypes = KeyTypesUpTo(kKeyTypeStepDown),
    .Codes = KeyCodeTable::Set2,
    .ByteFF = true,
    .AccessLevels = false,
    .CapsNumActions = false,
    .LrcWithoutSentinels = false,
};
// First generation, RS232: characters, raw bytes and pauses; the byte 0xFF is left out.
inline constexpr TEncodingCapabilities kVantRs232Encoding{
    .Elements = ElementKinds({ElementKind::Pause, ElementKind::Character, ElementKind::RawByte}),
    .KeyTypes = KeyTypesUpTo(kKeyTypeStepDown),
    .Codes = KeyCodeTable::None,
    .ByteFF = false,
    .AccessLevels = false,
    .CapsNumActions = false,
    .LrcWithoutSentinels = false,
};
// Second generation (VANT2, PYX2, ZEPT), PS/2: key codes, pauses, device commands and set-1
// codes, and every key type.
inline constexpr TEncodingCapabilities kZeptPs2Encoding{
    .Elements =
        ElementKinds({ElementKind::KeyDown, ElementKind::KeyUp, ElementKind::Click,
                      ElementKind::Pause, ElementKind::DeviceCommand, ElementKind::Set1Code}),
    .KeyTypes = KeyTypesUpTo(kKeyTypeFreeAccess),
    .Codes = KeyCodeTable::Set2,
};
// Second generation, USB: HID usages, pauses and device commands; no free access mode.
inline constexpr TEncodingCapabilities kZeptUsbEncoding{
    .Elements = ElementKinds({ElementKind::KeyDown, ElementKind::KeyUp, ElementKind::Click,
                              ElementKind::Pause, ElementKind::DeviceCommand}),
    .KeyTypes = KeyTypesUpTo(kKeyTypeStepDown),
    .Codes = KeyCodeTable::HidUsage,
};
// Second generation, RS232 and RS485: characters, raw bytes, pauses and device commands; no
// free access mode.
inline constexpr TEncodingCapabilities kZeptRs232Encoding{
    .Elements = ElementKinds({ElementKind::Pause, ElementKind::Character,
                              ElementKind::DeviceCommand, ElementKind::RawByte}),
    .KeyTypes = KeyTypesUpTo(kKeyTypeStepDown),
    .Codes = KeyCodeTable::None,
};

// How many users the second-generation user blocks hold: the count byte holds users + 1;
// the ZEPT fingerprint table has 97 entries.
inline constexpr std::size_t kVant2MaxUsers = 254;
inline constexpr std::size_t kZeptMaxKynUsers = 97;
// Merged keys that get a cell number in one second-generation compile.
inline constexpr int kMaxMergedKeys = 255;

// Registers the texts of these checks; RegisterCompilerTexts calls it.
void RegisterEncodingCheckTexts();

// The elements of the sequences that the encoding drops or sends as the code 00: one warning
// per kind of loss (element kind, byte 0xFF, keys without a code, the latter naming the keys),
// each text after prefix.
void CheckSequencesEncoding(TErrorManager& errors,
                            std::initializer_list<const TKeySequence*> sequences,
                            const TMessagePrefix& prefix, DataId data,
                            const TEncodingCapabilities& encoding);

// One key on a compiled layer: its type (reported on layer 0, once per key), its access
// level, its Caps and Num actions, and a macro's elements.
void CheckKeyEncoding(TErrorManager& errors, const TContainerAbstractKey& key, int layer,
                      const TEncodingCapabilities& encoding);

// Every key on every compiled layer (0 .. layerCount - 1) where it is not empty and not
// covered by a merged key.
void CheckKeyMatrixEncoding(TErrorManager& errors, const TKeyMatrixData& matrix, int layerCount,
                            const TEncodingCapabilities& encoding);

// A hint for each layer past the layer count that holds content, which is not compiled. The
// keyboards with a layer count of their own get it; modular keyboards get no layer messages.
void ReportLayersBeyondCount(TErrorManager& errors, const TKeyMatrixData& matrix, int layerCount);

// The enabled tracks 1..3 and, for a reader whose fourth record is compiled, that record:
// their headers and terminators and the LRC setting.
void CheckReaderEncoding(TErrorManager& errors, const TMSRData& reader,
                         const TEncodingCapabilities& encoding);

// In secure mode only (otherwise nothing is compiled): the user count against maxUsers
// (an error) and the unrecognised-user macro and every password.
void CheckKynEncoding(TErrorManager& errors, const TKYNData& kyn,
                      const TEncodingCapabilities& encoding, std::size_t maxUsers);
void CheckTouchEncoding(TErrorManager& errors, const TTouchData& touch,
                        const TEncodingCapabilities& encoding, std::size_t maxUsers);

// A merged key beyond the kMaxMergedKeys-th of a compile is compiled as a single key.
void ReportMergedKeyAsSingle(TErrorManager& errors, const TContainerAbstractKey& key,
                             const TMessagePrefix& prefix);

}  // namespace zt
