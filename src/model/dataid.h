#pragma once

#include <cstdint>

namespace zt {

// The identity of one data item (a key, a reader part, ...) for as long as the program
// runs. Working copies remember the identity of the item they were assigned from, and
// compile messages name the item they concern by identity: an identity is looked up among
// the items that exist, so a message can never reach an item that has been freed.
class DataId {
public:
    constexpr DataId() = default;

    // A fresh identity, never handed out before.
    static DataId New();

    constexpr bool IsNone() const { return value_ == 0; }
    constexpr std::uint64_t Value() const { return value_; }
    friend constexpr bool operator==(DataId, DataId) = default;

private:
    constexpr explicit DataId(std::uint64_t value) : value_(value) {}
    std::uint64_t value_ = 0;
};

}  // namespace zt
