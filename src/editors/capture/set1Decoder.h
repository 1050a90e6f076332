#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace zt {

// What one step of the set-1 byte stream decodes to.
struct Set1Event {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, UnknownByte };
    Kind What = Kind::UnknownByte;
    int Key = 0;            // KeyDown, KeyUp: the key number 1..143
    std::uint8_t Byte = 0;  // UnknownByte: the byte

    friend bool operator==(const Set1Event&, const Set1Event&) = default;
};

// Turns the set-1 bytes that a keyboard on the PS/2 port sends (as the keyboard controller
// translates them) into key events, through the key table's set-1 make and break codes. Bytes
// are kept until they make a whole code, so a code split between two reads decodes as one.
//
// What is not a key event: a byte that starts no code is an unknown byte (an E0 or E1 prefix
// together with the byte after it). The keyboard's status bytes are never taken for keys: 00
// (overrun) and the placeholder code 00 of keys without a set-1 code never match, and AA, which
// is both the self-test answer of a keyboard that was reset or plugged in and the break code of
// the left Shift key, is that break code only while the left Shift key is down. FA and FE are
// no key's code. The Pause key sends a make code and nothing when it goes up: it is reported
// down and at once up again.
class Set1StreamDecoder {
  public:
    // The most bytes waiting to be decoded; bytes beyond are dropped.
    static constexpr std::size_t kBufferSize = 512;

    // Stores as many of the bytes as fit and returns how many that was.
    std::size_t Feed(std::span<const std::uint8_t> bytes);
    // The next event, or false when the bytes kept so far make none (yet).
    bool Next(Set1Event& event);
    // Forgets every byte and every key held down.
    void Reset();

    std::size_t Pending() const { return buffer_.size(); }

  private:
    // Decodes one step of the buffer into ready_; false when it must wait for more bytes.
    bool DecodeStep();
    void Take(std::size_t count);

    std::vector<std::uint8_t> buffer_;
    std::deque<Set1Event> ready_;
    bool leftShiftDown_ = false;
};

}  // namespace zt
