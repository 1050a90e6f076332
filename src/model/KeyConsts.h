#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zt {

// The program names every key it can program by a key number 1..143. These constant
// tables give each key its codes on every interface, its name and the characters it types,
// and list the set-1 scan codes that a macro may carry as such.

inline constexpr int kKeyCount = 143;
inline constexpr int kSet1RecordCount = 248;
inline constexpr int kSet1MakeRecordCount = 124;
inline constexpr std::size_t kMaxScanCodeLength = 6;

// Key numbers the sequence normalisers and the key capture work with.
inline constexpr int kKeyLeftShift = 106;
inline constexpr int kKeyRightShift = 107;
inline constexpr int kKeyLeftCtrl = 108;
inline constexpr int kKeyRightCtrl = 109;
inline constexpr int kKeyLeftAlt = 110;
inline constexpr int kKeyRightAlt = 111;

// The six modifier keys are the keys kKeyLeftShift..kKeyRightAlt.
constexpr bool IsModifierKey(int key) {
    return key >= kKeyLeftShift && key <= kKeyRightAlt;
}

// A scan code of at most six bytes. A key without a code in some set carries, in that set,
// the one-byte code 00.
struct TScanCode {
    std::uint8_t Length = 0;
    std::array<std::uint8_t, kMaxScanCodeLength> Bytes{};

    constexpr std::span<const std::uint8_t> View() const {
        return std::span<const std::uint8_t>(Bytes).first(Length);
    }
    // False for the one-byte placeholder 00 (and an empty code): the key has no code there.
    constexpr bool IsCode() const { return Length > 1 || (Length == 1 && Bytes[0] != 0); }
};

struct TKeyRecord {
    // Windows virtual-key code.
    std::uint32_t VirtualKey;
    // The scan code by which Windows keyboard messages name the key: the set-1 make code,
    // plus 0x100 for extended keys; 0 where the key is not recognised that way.
    std::uint32_t ScanCode;
    TScanCode Set1Make;
    TScanCode Set1Break;
    // The key's name in captions, editors and files.
    std::string_view Name;
    // The character typed without and with Shift; empty for keys that type nothing.
    std::string_view Char;
    std::string_view ShiftChar;
    // The Linux input event code (KEY_* of linux/input-event-codes.h) of the key, by which
    // key capture recognises it on Linux; 0 where no key of a PC keyboard sends it alone.
    // X11 and Wayland key codes (Qt's native scan codes there) are this code plus 8.
    std::uint16_t LinuxKeyCode;
};

// The set-2 codes of a key as the devices store them: length byte and six bytes of the
// make code, then length byte and six bytes of the break code; bytes past a length are 0.
using TSet2Record = std::array<std::uint8_t, 2 * (1 + kMaxScanCodeLength)>;

// One set-1 scan code that a macro may send as such, with its set-2 equivalent.
struct TSet1Record {
    std::uint8_t Set1;
    TScanCode Set2;
};

constexpr bool IsKeyNumber(int key) {
    return key >= 1 && key <= kKeyCount;
}
constexpr bool IsSet1Record(int record) {
    return record >= 1 && record <= kSet1RecordCount;
}

// Direct access by key number; outside 1..143 there is no record, the codes are empty, the
// name is empty and the usage is 0, so a bad number read from a file can never index past a
// table.
const TKeyRecord* KeyRecordOf(int key);
std::string_view KeyName(int key);
const TSet2Record* Set2RecordOf(int key);
std::span<const std::uint8_t> Set2Make(int key);
std::span<const std::uint8_t> Set2Break(int key);
// The USB HID usage of the key on the keyboard usage page (0 where the key has none).
std::uint8_t HidUsage(int key);
// Direct access by record number 1..248.
const TSet1Record* Set1RecordOf(int record);

enum class CodeSearch : int { Found = 0, NotFound = 1, Incomplete = 2 };

struct TSet2Match {
    CodeSearch Result = CodeSearch::NotFound;
    int Key = 0;
    std::size_t CodeLength = 0;
    bool IsMake = false;
};

// Finds the key whose set-2 make or break code begins the buffer. Keys are tried in number
// order, each key's make code before its break code; Incomplete when no code matches but
// the buffer is the beginning of a longer code.
TSet2Match FindKeyBySet2Code(std::span<const std::uint8_t> buffer);

struct TSet1Match {
    CodeSearch Result = CodeSearch::NotFound;
    int Record = 0;
    std::size_t CodeLength = 0;
};

// The same search over the set-2 strings of the 248 set-1 records; the first record wins.
TSet1Match FindSet1CodeBySet2Sequence(std::span<const std::uint8_t> buffer);

// The first key in key-table order with that USB HID usage (keys without one have usage 0);
// 0 when no key has it.
int FindKeyByHidUsage(std::uint8_t usage);

// The first key whose name equals the given one, ignoring the case of ASCII letters; -1
// when no key has that name.
int FindKeyByName(std::string_view name);

// The first key with that Linux input event code; -1 for 0 and for codes no key has.
int FindKeyByLinuxKeyCode(int code);

// The first key whose unshifted character is the byte, or else (for the same key) whose
// shifted character is; keys are tried in number order.
struct TCharKey {
    int Key = -1;
    bool Shifted = false;
};
TCharKey FindKeyByChar(std::uint8_t byte);

}  // namespace zt
