#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The packets that carry the KYN fingerprint module's messages through the keyboard: a 4-byte
// header (type, packet counter in the high nibble, payload length + 1, flags), then the
// payload. The packets the module sends carry 2 more bytes after their payload, which mean
// nothing to the program.
namespace zt::kyn {

inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kTrailerSize = 2;
// A message goes out in packets of at most this much payload.
inline constexpr std::size_t kMaxPayload = 122;
// The largest packet the module can send: header, the largest payload, trailer.
inline constexpr std::size_t kMaxPacket = kHeaderSize + kMaxPayload + kTrailerSize;

inline constexpr std::uint8_t kDataPacket = 0;
inline constexpr std::uint8_t kSetupPacket = 4;
inline constexpr std::uint8_t kSetupAnswerPacket = 5;

inline constexpr std::uint8_t kFlagMore = 0x04;     // more packets of the message follow
inline constexpr std::uint8_t kFlagFirst = 0x08;    // the first packet of a message
inline constexpr std::uint8_t kFlagControl = 0x10;  // the packet is an answer of its own
inline constexpr std::uint8_t kFlagData = 0x20;
inline constexpr std::uint8_t kFlagAck = 0x30;      // acknowledges one packet of a message

// Header offsets.
inline constexpr std::size_t kTypeOffset = 0;
inline constexpr std::size_t kCounterOffset = 1;
inline constexpr std::size_t kLengthOffset = 2;
inline constexpr std::size_t kFlagsOffset = 3;

// The counter byte of the header: the packet counter's low four bits in the high nibble.
std::uint8_t CounterByte(std::uint8_t counter);

// One packet of a message: payload of at most kMaxPayload bytes.
std::vector<std::uint8_t> DataPacket(std::uint8_t counter, bool first, bool more,
                                     std::span<const std::uint8_t> payload);
// The acknowledgement of one packet of a message that has more to come.
std::vector<std::uint8_t> AckPacket(std::uint8_t counter);
// The answer to an event from the module (a message of its own, 11 bytes).
std::vector<std::uint8_t> EventAckPacket(std::uint8_t counter);
// The 12-byte setup packet that opens the conversation after a reset.
std::vector<std::uint8_t> SetupPacket(std::uint8_t counter);

// A packet the module sent, with its lengths checked.
struct ReceivedPacket {
    std::uint8_t flags = 0;
    // Control packet: the whole packet is the answer; data packet: a piece of a message.
    bool control = false;
    std::vector<std::uint8_t> bytes;    // the packet as read
    std::vector<std::uint8_t> payload;  // a data packet's payload, without header and trailer
};

// Checks and splits a packet as read: 0, or 5001 for a packet of another type, one shorter
// than its header, or one whose length byte disagrees with the bytes read (a control packet
// must hold its declared payload; a data packet must be exactly header, payload and trailer).
int ParseReceivedPacket(std::span<const std::uint8_t> bytes, ReceivedPacket& packet);

}  // namespace zt::kyn
