#pragma once

#include <cstddef>
#include <cstdint>

namespace zt {

class TKeySequence;
class TKeyLayer;
class TContainerAbstractKey;

// After every load one validator brings each value that other code indexes tables by, or
// turns into flag bits, back into its range. These helpers do it for the values that several
// parts share; each returns how many values it had to change, so that a loader can tell a
// clean file from a repaired one.

// A choice among a few values (a mode, a parity, a key type): a value outside [low, high]
// becomes the fallback, a neutral choice, rather than the nearest one.
template <typename T>
std::size_t ResetIfOutside(T& value, T low, T high, T fallback) {
    if (value < low || value > high) {
        value = fallback;
        return 1;
    }
    return 0;
}

// A count (layers, a delay): a value outside [low, high] becomes the nearest bound.
template <typename T>
std::size_t ClampInto(T& value, T low, T high) {
    if (value < low) {
        value = low;
        return 1;
    }
    if (value > high) {
        value = high;
        return 1;
    }
    return 0;
}

inline constexpr std::int32_t kMinLayerCount = 1;
inline constexpr std::int32_t kMaxLayerCount = 4;

inline std::size_t ValidateLayerCount(std::int32_t& layerCount) {
    return ClampInto(layerCount, kMinLayerCount, kMaxLayerCount);
}

// Drops the elements that no encoding can carry: unknown kinds, key numbers outside 1..143,
// set-1 records outside 1..248, bytes outside 0..255 and negative pauses. Pauses longer than
// one element holds stay: the encoders split them.
std::size_t ValidateSequence(TKeySequence& sequence);

// Click, Caps and Num actions and access level, and both sequences.
std::size_t ValidateLayer(TKeyLayer& layer);

// The key type, a shape value, and the four layers. Whether the shape fits the key's matrix
// is the matrix's check.
std::size_t ValidateKey(TContainerAbstractKey& key);

}  // namespace zt
