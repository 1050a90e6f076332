#pragma once

#include <ostream>
#include <vector>

#include "model/dataAbstractKey.h"

namespace zt {

// How a failing test prints a macro element: its kind and value.
inline void PrintTo(const TKeySeqElement& element, std::ostream* out) {
    *out << static_cast<int>(element.Kind) << ':' << element.Value;
}

}  // namespace zt

namespace zt::testing {

using ElementList = std::vector<TKeySeqElement>;

// Key numbers the tests type with.
inline constexpr int kKeyTab = 2;
inline constexpr int kKeyEnter = 3;
// The generic Shift key, which has no code: its one-byte code 00 stands for every such key.
inline constexpr int kKeyShift = 4;
inline constexpr int kKeyPause = 7;
inline constexpr int kKeyEsc = 9;
inline constexpr int kKeyPageUp = 11;
inline constexpr int kKeyHome = 14;
inline constexpr int kKeyLeft = 15;
inline constexpr int kKeyHelp = 22;
inline constexpr int kKeyA = 33;
inline constexpr int kKeyB = 34;
inline constexpr int kKeyC = 35;
inline constexpr int kKeyNum7 = 70;
inline constexpr int kKeyF15 = 94;

constexpr TKeySeqElement Down(int key) {
    return {ElementKind::KeyDown, key};
}
constexpr TKeySeqElement Up(int key) {
    return {ElementKind::KeyUp, key};
}
constexpr TKeySeqElement Click(int key) {
    return {ElementKind::Click, key};
}
constexpr TKeySeqElement Pause(int tenths) {
    return {ElementKind::Pause, tenths};
}
constexpr TKeySeqElement Char(int byte) {
    return {ElementKind::Character, byte};
}
constexpr TKeySeqElement Command(int byte) {
    return {ElementKind::DeviceCommand, byte};
}
constexpr TKeySeqElement Set1(int record) {
    return {ElementKind::Set1Code, record};
}
constexpr TKeySeqElement Raw(int byte) {
    return {ElementKind::RawByte, byte};
}

// Stores the elements exactly as given (no content manager rewrites them).
inline void Fill(TKeySequence& sequence, const ElementList& elements) {
    sequence.Clear();
    for (const TKeySeqElement& element : elements) {
        sequence.Add(element);
    }
}

inline ElementList ElementsOf(const TKeySequence& sequence) {
    return ElementList(sequence.begin(), sequence.end());
}

}  // namespace zt::testing
