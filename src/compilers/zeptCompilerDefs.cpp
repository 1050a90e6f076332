/*
 * Appends escaped data and device commands to second-generation sequences, and wraps an encoded
 * sequence in its table record.
 */
#include "compilers/zeptCompilerDefs.h"

namespace zt {

void AppendEscaped(TBytes& out, std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        AppendEscaped(out, byte);
    }
}

void AppendCommand(TBytes& out, std::uint8_t command) {
    out.push_back(zept::kCommandPrefix);
    out.push_back(command);
}

// For example, three encoded bytes b1 b2 b3 give 00 00 03 b1 b2 b3 00.
TBytes SequenceRecordOf(std::span<const std::uint8_t> encoded) {
    TBytes record;
    record.reserve(encoded.size() + 4);
    record.push_back(0);
    record.push_back(0);
    record.push_back(static_cast<std::uint8_t>(encoded.size()));
    record.insert(record.end(), encoded.begin(), encoded.end());
    record.push_back(0);
    return record;
}

}  // namespace zt
