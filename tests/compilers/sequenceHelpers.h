#pragma once

#include <cstdint>
#include <string>

#include "compilers/zeptCompilerDefs.h"
#include "model/dataAbstractKey.h"
#include "support/key_sequences.h"

namespace zt::testing {

inline constexpr int kKeyA = 33;
inline constexpr int kKeyB = 34;
inline constexpr int kKeyPageUp = 11;
inline constexpr int kKeyEnter = 3;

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
