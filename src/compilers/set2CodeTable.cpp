/*
 * Builds a decoding table for set-2 codes: each key's make and break codes and each set-1 record's
 * set-2 string. The table gives, for each run of bytes, the same result that trying every code in
 * that search order would give. The constructor first lists all codes in order. For each first
 * byte it keeps the earliest one-byte code. For each first byte that begins a longer code, it
 * calls BuildPairs to make a 256-entry table keyed on the second byte. The earliest match wins, so
 * neither loop may reorder codes.
 */
#include "compilers/set2CodeTable.h"

#include <limits>
#include <stdexcept>

#include "model/KeyConsts.h"

namespace zt {
TSet2CodeTable::TSet2CodeTable() {
    const std::vector<CodeEntry> codes = CodesInSearchOrder();
    // Only the first one-byte code per first byte is kept, because a search never gets past it to
    // later duplicates.
    std::array<bool, 256> alone{};
    std::array<bool, 256> beginsLonger{};
    for (const CodeEntry& code : codes) {
        const std::uint8_t first = code.Bytes[0];
        if (code.Bytes.size() == 1 && !alone[first]) {
            alone[first] = true;
            firsts_[first].Alone = code.Result;
        }
        beginsLonger[first] = beginsLonger[first] || code.Bytes.size() > 1;
    }
    for (int first = 0; first < 256; ++first) {
        if (beginsLonger[first]) {
            // Pairs stores the index plus one, with 0 meaning none, so a uint8_t allows at most
            // 255 tables.
            if (pairs_.size() == std::numeric_limits<std::uint8_t>::max()) {
                throw std::length_error("too many first bytes of long set-2 codes");
            }
            pairs_.push_back(BuildPairs(codes, static_cast<std::uint8_t>(first)));
            // This is 1-based, so the first table built gives Pairs 1, and Find reads pairs_[0].
            firsts_[static_cast<std::size_t>(first)].Pairs =
                static_cast<std::uint8_t>(pairs_.size());
        }
    }
}

// Every code in the order a search tries them: the keys' make and break codes, then the set-1
// records' set-2 strings.
std::vector<TSet2CodeTable::CodeEntry> TSet2CodeTable::CodesInSearchOrder() {
    std::vector<CodeEntry> codes;
    codes.reserve(2 * kKeyCount + kSet1RecordCount);
    const auto add = [&codes](std::span<const std::uint8_t> code, ElementKind kind, int number) {
        codes.push_back({code, {{kind, number}, static_cast<std::uint8_t>(code.size())}});
    };
    for (int key = 1; key <= kKeyCount; ++key) {
        add(Set2Make(key), ElementKind::KeyDown, key);
        add(Set2Break(key), ElementKind::KeyUp, key);
    }
    for (int record = 1; record <= kSet1RecordCount; ++record) {
        add(Set1RecordOf(record)->Set2.View(), ElementKind::Set1Code, record);
    }
    return codes;
}

TSet2CodeTable::PairTable TSet2CodeTable::BuildPairs(std::span<const CodeEntry> codes,
                                                     std::uint8_t first) {
    std::vector<CodeEntry> sameFirst;
    for (const CodeEntry& code : codes) {
        if (code.Bytes[0] == first) {
            sameFirst.push_back(code);
        }
    }
    PairTable table;
    for (int second = 0; second < 256; ++second) {
        Pair& pair = table[static_cast<std::size_t>(second)];
        // This pair's candidates start here in the longer_ vector, which all pair tables share.
        pair.LongerFirst = static_cast<std::uint16_t>(longer_.size());
        for (const CodeEntry& code : sameFirst) {
            // A one-byte code matches any second byte. Codes of two bytes or fewer end the scan,
            // while codes of three or more bytes found before them become candidates that still
            // need checking.
            if (code.Bytes.size() == 1 || code.Bytes[1] == second) {
                if (code.Bytes.size() <= 2) {
                    pair.Result = code.Result;  // nothing later in the order is tried
                    break;
                }
                longer_.push_back(code);
            }
        }
        if (longer_.size() > std::numeric_limits<std::uint16_t>::max()) {
            throw std::length_error("too many long set-2 codes");
        }
        pair.LongerEnd = static_cast<std::uint16_t>(longer_.size());
    }
    return table;
}

}  // namespace zt
