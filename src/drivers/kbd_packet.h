#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "drivers/kbd_interface.h"

namespace zt::kbd {

// The packet of capture mode 2: bytes framed by 0x11 marks, gathered one at a time.
//  - While a complete packet waits to be read, every byte is ignored.
//  - With nothing stored, 0x11 starts a packet (the mark is the first stored byte); other
//    bytes are ignored.
//  - Otherwise the byte is stored; a 0x11 closes the packet: with fewer than 4 payload bytes
//    the packet is discarded and this mark starts the next one, else the packet is complete.
//  - A packet holds at most 255 stored bytes; a byte that would be the 256th discards it,
//    and when that byte is 0x11 it starts a new packet.
class PacketAssembler {
  public:
    enum class ReadResult { Ok, BufferTooSmall };

    void Feed(std::uint8_t byte);
    bool Complete() const { return complete_; }
    // Bytes stored so far, both marks included (0 while waiting for a start mark).
    std::size_t StoredLength() const { return length_; }
    // The payload of the complete packet (empty when none is complete).
    std::span<const std::uint8_t> Payload() const;
    // Copies the complete packet's payload into out and clears the state so that the next
    // 0x11 starts a new packet. No complete packet: Ok with 0 bytes. An output smaller
    // than the payload: BufferTooSmall, nothing copied, the packet stays.
    ReadResult Read(std::span<std::uint8_t> out, std::size_t& returned);
    void Clear();

  private:
    void Start();

    std::array<std::uint8_t, kRingSize> stored_{};
    std::size_t length_ = 0;
    bool complete_ = false;
};

}  // namespace zt::kbd
