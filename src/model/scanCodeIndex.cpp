#include "model/scanCodeIndex.h"

#include <stdexcept>

namespace zt {
namespace {

// Codes are a few bytes long: a plain loop beats a call to memcmp.
bool SameBytes(const std::uint8_t* left, const std::uint8_t* right, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (left[i] != right[i]) {
            return false;
        }
    }
    return true;
}

bool StartsWith(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    return buffer.size() >= code.size() && SameBytes(buffer.data(), code.data(), code.size());
}

// The buffer is a proper beginning of the code: more bytes may still complete it.
bool BeginsCode(std::span<const std::uint8_t> buffer, std::span<const std::uint8_t> code) {
    return buffer.size() < code.size() && SameBytes(buffer.data(), code.data(), buffer.size());
}

}  // namespace

void TScanCodeIndex::Add(const TIndexedCode& code) {
    if (code.Code.empty()) {
        throw std::invalid_argument("an empty scan code in a code index");
    }
    const auto place = static_cast<std::uint32_t>(codes_.size());
    codes_.push_back(code);
    const std::uint8_t first = code.Code[0];
    if (code.Code.size() == 1) {
        if (firstOneByteCode_[first] == kNone) {
            firstOneByteCode_[first] = place;
        }
        return;
    }
    if (secondBytes_[first] == 0) {
        bySecondByte_.emplace_back();
        secondBytes_[first] = static_cast<std::uint16_t>(bySecondByte_.size());
    }
    std::uint16_t& list = bySecondByte_[secondBytes_[first] - 1u][code.Code[1]];
    if (list == 0) {
        if (longerCodes_.size() == UINT16_MAX) {
            throw std::length_error("too many two-byte beginnings in a code index");
        }
        longerCodes_.emplace_back();
        list = static_cast<std::uint16_t>(longerCodes_.size());
    }
    // Codes come in table order, so each list stays in it.
    longerCodes_[list - 1u].push_back(place);
}

const std::vector<std::uint32_t>* TScanCodeIndex::LongerCodes(std::uint8_t first,
                                                              std::uint8_t second) const {
    const std::uint16_t table = secondBytes_[first];
    if (table == 0) {
        return nullptr;
    }
    const std::uint16_t list = bySecondByte_[table - 1u][second];
    return list == 0 ? nullptr : &longerCodes_[list - 1u];
}

TScanCodeIndex::Match TScanCodeIndex::Find(std::span<const std::uint8_t> buffer) const {
    if (buffer.empty()) {
        return {nullptr, true};  // every code is longer
    }
    const std::uint32_t oneByte = firstOneByteCode_[buffer[0]];
    if (buffer.size() == 1) {
        if (oneByte != kNone) {
            return {&codes_[oneByte], false};
        }
        return {nullptr, BeginsLongerCode(buffer[0])};
    }
    // A longer code wins over the one-byte code only where the table holds it first.
    bool incomplete = false;
    if (const std::vector<std::uint32_t>* longer = LongerCodes(buffer[0], buffer[1])) {
        for (const std::uint32_t place : *longer) {
            if (oneByte != kNone && place > oneByte) {
                break;
            }
            const TIndexedCode& code = codes_[place];
            if (StartsWith(buffer, code.Code)) {
                return {&code, false};
            }
            incomplete = incomplete || BeginsCode(buffer, code.Code);
        }
    }
    if (oneByte != kNone) {
        return {&codes_[oneByte], false};
    }
    return {nullptr, incomplete};
}

}  // namespace zt
