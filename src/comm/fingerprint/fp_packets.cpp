/*
 * Builds the packets the program sends to the module (pieces of a message, acknowledgements, the
 * answer to an event and the setup packet) and checks and splits the packets the module sends
 * back. Outgoing data packets get a 4-byte header from Header, whose length byte is the payload
 * size plus one and whose counter sits in the high nibble. ParseReceivedPacket checks that byte
 * against the bytes read, and keeps the whole packet as well as a data packet's payload.
 */
#include "comm/fingerprint/fp_packets.h"

#include <algorithm>

#include "base/errorcodes.h"
#include "model/bytes.h"

namespace zt::kyn {
namespace {

// What the program tells the module in the setup packet and in its answer to an event; the
// module's documentation gives them as constants.
constexpr std::uint8_t kSetupLength = 9;
constexpr std::uint8_t kSetupFlags = 1;
constexpr std::uint32_t kSetupTimeout = 1000;
constexpr std::uint16_t kSetupPacketSize = 128;
constexpr std::uint16_t kEventAckLength = 5;
constexpr std::uint32_t kEventAckCode = 0x30000000;
constexpr std::uint8_t kEventAccepted = 1;

std::vector<std::uint8_t> Header(std::uint8_t type, std::uint8_t counter, std::size_t payloadSize,
                                 std::uint8_t flags) {
    // Example: a 122-byte payload gives a length byte of 123; an empty payload gives 1.
    return {type, CounterByte(counter), static_cast<std::uint8_t>(payloadSize + 1), flags};
}

}  // namespace

std::uint8_t CounterByte(std::uint8_t counter) {
    // Only the low four bits survive: counter 0x13 gives 0x30, and 0x0F gives 0xF0.
    return static_cast<std::uint8_t>((counter << 4) & 0xFF);
}

std::vector<std::uint8_t> DataPacket(std::uint8_t counter, bool first, bool more,
                                     std::span<const std::uint8_t> payload) {
    // A payload longer than 122 bytes is cut here, so callers must split longer messages into
    // packets themselves.
    const std::size_t size = std::min(payload.size(), kMaxPayload);
    const auto flags = static_cast<std::uint8_t>(kFlagData | (first ? kFlagFirst : 0) |
                                                 (more ? kFlagMore : 0));
    std::vector<std::uint8_t> packet = Header(kDataPacket, counter, size, flags);
    packet.insert(packet.end(), payload.begin(),
                  payload.begin() + static_cast<std::ptrdiff_t>(size));
    return packet;
}

std::vector<std::uint8_t> AckPacket(std::uint8_t counter) {
    // An acknowledgement has no payload, so its length byte is 1.
    return Header(kDataPacket, counter, 0, kFlagAck);
}

std::vector<std::uint8_t> EventAckPacket(std::uint8_t counter) {
    ByteWriter message;
    // A message in its own right: the length 5 counts the code and the accepted byte, giving 2+4+1
    // = 7 payload bytes and 11 bytes with the header.
    message.U16(kEventAckLength);
    message.U32(kEventAckCode);
    message.U8(kEventAccepted);
    return DataPacket(counter, true, false, message.Data());
}

std::vector<std::uint8_t> SetupPacket(std::uint8_t counter) {
    ByteWriter packet;
    // Built byte by byte instead of with Header: after the type, counter and length bytes come the
    // 9 bytes the length byte counts, 12 in all.
    packet.U8(kSetupPacket);
    packet.U8(CounterByte(counter));
    packet.U8(kSetupLength);
    packet.U8(kSetupFlags);
    packet.U8(0);
    packet.U32(kSetupTimeout);
    packet.U16(kSetupPacketSize);
    packet.U8(1);
    return packet.Take();
}

int ParseReceivedPacket(std::span<const std::uint8_t> bytes, ReceivedPacket& packet) {
    if (bytes.size() < kHeaderSize || bytes.size() > kMaxPacket ||
        bytes[kTypeOffset] != kDataPacket || bytes[kLengthOffset] == 0) {
        return rc::kFingerprintFailed;
    }
    const std::size_t declaredPayload = bytes[kLengthOffset] - 1u;
    packet.flags = bytes[kFlagsOffset];
    packet.control = (packet.flags & kFlagControl) != 0;
    // The whole packet is kept for every type, because for a control packet it is the answer
    // itself.
    packet.bytes.assign(bytes.begin(), bytes.end());
    packet.payload.clear();
    // A control packet may hold more bytes than its declared payload, and its payload stays empty.
    if (packet.control) {
        return kHeaderSize + declaredPayload <= bytes.size() ? rc::kOk : rc::kFingerprintFailed;
    }
    // Example: a length byte of 11 means 10 payload bytes, so exactly 4 + 10 + 2 = 16 bytes must
    // have been read.
    if (bytes.size() != kHeaderSize + declaredPayload + kTrailerSize) {
        return rc::kFingerprintFailed;
    }
    const auto payload = bytes.subspan(kHeaderSize, declaredPayload);
    packet.payload.assign(payload.begin(), payload.end());
    return rc::kOk;
}

}  // namespace zt::kyn
