#include "model/scanCodeIndex.h"

#include <algorithm>
#include <stdexcept>

namespace zt {
namespace {

bool StartsWith(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    return buffer.size() >= code.size() && std::equal(code.begin(), code.end(), buffer.begin());
}

// The buffer is a proper beginning of the code: more bytes may still complete it.
bool BeginsCode(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    return buffer.size() < code.size() && std::equal(buffer.begin(), buffer.end(), code.begin());
}

}  // namespace

void TScanCodeIndex::Add(const TIndexedCode& code) {
    if (code.Code.empty()) {
        throw std::invalid_argument("an empty scan code in a code index");
    }
    const std::size_t place = codes_.size();
    codes_.push_back(code);
    const std::uint8_t first = code.Code.front();
    if (code.Code.size() == 1) {
        if (firstOneByteCode_[first] == kNone) {
            firstOneByteCode_[first] = place;
        }
        return;
    }
    beginsLongerCode_[first] = true;
    const std::pair<std::uint16_t, std::size_t> entry{FirstTwo(code.Code), place};
    byFirstTwo_.insert(std::upper_bound(byFirstTwo_.begin(), byFirstTwo_.end(), entry), entry);
}

TScanCodeIndex::Match TScanCodeIndex::Find(std::span<const std::uint8_t> buffer) const {
    if (buffer.empty()) {
        return {nullptr, true};  // every code is longer
    }
    const std::size_t oneByte = firstOneByteCode_[buffer.front()];
    if (buffer.size() == 1) {
        if (oneByte != kNone) {
            return {&codes_[oneByte], false};
        }
        return {nullptr, beginsLongerCode_[buffer.front()]};
    }
    // A longer code wins over the one-byte code only where the table holds it first.
    const std::uint16_t firstTwo = FirstTwo(buffer);
    auto candidate = std::lower_bound(byFirstTwo_.begin(), byFirstTwo_.end(),
                                      std::pair<std::uint16_t, std::size_t>{firstTwo, 0});
    bool incomplete = false;
    for (; candidate != byFirstTwo_.end() && candidate->first == firstTwo; ++candidate) {
        const TIndexedCode& code = codes_[candidate->second];
        if (oneByte != kNone && candidate->second > oneByte) {
            break;
        }
        if (StartsWith(buffer, code.Code)) {
            return {&code, false};
        }
        incomplete = incomplete || BeginsCode(buffer, code.Code);
    }
    if (oneByte != kNone) {
        return {&codes_[oneByte], false};
    }
    return {nullptr, incomplete};
}

}  // namespace zt
