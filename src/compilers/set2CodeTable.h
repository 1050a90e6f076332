#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/dataAbstractKey.h"

namespace zt {

// What the set-2 code at the start of a run of bytes stands for: the key down or up of the
// first key in key-table order whose make or break code begins the bytes (make before break),
// else the first set-1 record whose set-2 string does.
struct TSet2Decoded {
    TKeySeqElement Element;
    // Bytes the code takes; 0 when no code begins the bytes.
    std::uint8_t Length = 0;
};

// Every set-2 code of the key table and the set-1 records, found by the first two bytes of
// the run in two table look-ups. The decompilers read one code after another out of every
// PS/2 sequence, so the search is resolved once, when the table is built: for each first
// byte and for each pair of first bytes the code that a walk over both tables would find.
// Only where a code of three bytes or more comes first in table order are its further bytes
// compared.
class TSet2CodeTable {
  public:
    TSet2CodeTable();

    TSet2Decoded Find(std::span<const std::uint8_t> bytes) const {
        if (bytes.empty()) {
            return {};
        }
        const First& first = firsts_[bytes[0]];
        if (first.Pairs == 0 || bytes.size() < 2) {
            return first.Alone;
        }
        const Pair& pair = pairs_[first.Pairs - 1u][bytes[1]];
        for (std::uint16_t i = pair.LongerFirst; i < pair.LongerEnd; ++i) {
            if (Begins(bytes, longer_[i].Bytes)) {
                return longer_[i].Result;
            }
        }
        return pair.Result;
    }

  private:
    // Per first byte: the first one-byte code, which is what a run of one byte, or a run
    // whose first byte begins no longer code, finds; where the byte begins a code of two
    // bytes or more, 1 + its table in pairs_. One look-up gives both.
    struct First {
        TSet2Decoded Alone;
        std::uint8_t Pairs = 0;
    };
    struct CodeEntry {
        std::span<const std::uint8_t> Bytes;
        TSet2Decoded Result;
    };
    // What a run that begins with two given bytes finds: Result, unless one of the codes of
    // three bytes or more in longer_[LongerFirst, LongerEnd) begins it (tried in that order).
    struct Pair {
        TSet2Decoded Result;
        std::uint16_t LongerFirst = 0;
        std::uint16_t LongerEnd = 0;
    };
    using PairTable = std::array<Pair, 256>;

    static bool Begins(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> code) {
        if (bytes.size() < code.size()) {
            return false;
        }
        for (std::size_t i = 2; i < code.size(); ++i) {  // the first two bytes chose the code
            if (bytes[i] != code[i]) {
                return false;
            }
        }
        return true;
    }

    static std::vector<CodeEntry> CodesInSearchOrder();
    PairTable BuildPairs(std::span<const CodeEntry> codes, std::uint8_t first);

    std::array<First, 256> firsts_{};
    std::vector<PairTable> pairs_;
    std::vector<CodeEntry> longer_;
};

// The table of the process, built on first use. Inline: the decoders ask for it once a run.
inline const TSet2CodeTable& Set2CodeTable() {
    static const TSet2CodeTable table;
    return table;
}

}  // namespace zt
