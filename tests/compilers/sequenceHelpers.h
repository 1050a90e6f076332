/*
 * Formats bytes as hex text, so that tests can compare images and print them readably.
 */
#pragma once

#include <cstdint>
#include <string>

#include "compilers/zeptCompilerDefs.h"
#include "model/dataAbstractKey.h"
#include "support/key_sequences.h"

namespace zt::testing {

inline std::string Hex(const TBytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        // High nibble first, upper-case, with one space between bytes: {0x1C, 0xF0} gives "1C F0",
        // and no bytes give an empty string.
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

}  // namespace zt::testing
