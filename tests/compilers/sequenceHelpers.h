#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "compilers/zeptCompilerDefs.h"
#include "model/dataAbstractKey.h"

namespace zt::testing {

inline constexpr int kKeyA = 33;
inline constexpr int kKeyB = 34;
inline constexpr int kKeyPageUp = 11;
inline constexpr int kKeyEnter = 3;

using ElementList = std::vector<TKeySeqElement>;

inline TKeySeqElement Down(int key) { return {ElementKind::KeyDown, key}; }
inline TKeySeqElement Up(int key) { return {ElementKind::KeyUp, key}; }
inline TKeySeqElement Click(int key) { return {ElementKind::Click, key}; }
inline TKeySeqElement Pause(int tenths) { return {ElementKind::Pause, tenths}; }
inline TKeySeqElement Char(int byte) { return {ElementKind::Character, byte}; }
inline TKeySeqElement Command(int byte) { return {ElementKind::DeviceCommand, byte}; }
inline TKeySeqElement Set1(int record) { return {ElementKind::Set1Code, record}; }
inline TKeySeqElement Raw(int byte) { return {ElementKind::RawByte, byte}; }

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

inline std::string Hex(const TBytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace zt::testing
