/*
 * Checks the fingerprint module's packet and message codecs against literal bytes. It covers
 * building the program's packets, parsing the module's packets by their declared lengths,
 * gathering data-packet payloads into one message, building requests, and checking replies,
 * templates and events. The two layers stack: ParseReceivedPacket yields a ReceivedPacket, and
 * MessageAssembler takes its flags and payload piece by piece until the two-byte little-endian
 * length at the start of the first payload is reached. ModulePacket and Piece build the inputs for
 * those two layers directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/errorcodes.h"
#include "comm/fingerprint/fp_messages.h"
#include "comm/fingerprint/fp_packets.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A packet as the module sends it: header, payload and its two extra bytes.
Bytes ModulePacket(std::uint8_t flags, const Bytes& payload) {
    // Byte 2 counts the flags byte plus the payload, and the two trailing bytes are not counted. A
    // 7-byte payload gives a length of 8 and a 13-byte packet.
    Bytes packet{0, 0x30, static_cast<std::uint8_t>(payload.size() + 1), flags};
    packet.insert(packet.end(), payload.begin(), payload.end());
    packet.push_back(0xAA);
    packet.push_back(0xBB);
    return packet;
}

TEST(FingerprintPacketsTest, ThePacketsOfTheProgramHaveTheModulesLayout) {
    // The counter's low four bits go into the high nibble.
    EXPECT_EQ(kyn::DataPacket(0x13, true, true, Bytes{1, 2}), (Bytes{0, 0x30, 3, 0x2C, 1, 2}));
    // Counter 2 goes into the high nibble as 0x20. With both flags false, the flags byte is 0x20,
    // against 0x2C for counter 0x13 with both flags set.
    EXPECT_EQ(kyn::DataPacket(2, false, false, Bytes{9}), (Bytes{0, 0x20, 2, 0x20, 9}));
    EXPECT_EQ(kyn::AckPacket(5), (Bytes{0, 0x50, 1, 0x30}));
    EXPECT_EQ(kyn::EventAckPacket(1),
              (Bytes{0, 0x10, 8, 0x28, 5, 0, 0, 0, 0, 0x30, 1}));
    EXPECT_EQ(kyn::SetupPacket(0), (Bytes{4, 0, 9, 1, 0, 0xE8, 0x03, 0, 0, 0x80, 0, 1}));
}

TEST(FingerprintPacketsTest, AModulePacketIsTakenOnlyWhenItsLengthsAgree) {
    struct Case {
        const char* what;
        Bytes packet;
        int result;
    };
    // A lone data packet of seven payload bytes. Each variant below changes exactly one thing in
    // it.
    const Bytes data = ModulePacket(0x28, {5, 0, 1, 2, 3, 4, 5});
    const Bytes cut(data.begin(), data.end() - 1);
    Bytes longer = data;
    longer.push_back(0);
    Bytes otherType = data;
    otherType[0] = 3;
    Bytes zeroLength = data;
    zeroLength[2] = 0;
    // Control packets are taken with or without the two trailing bytes, while data packets are
    // taken only with exactly two: one byte fewer or more fails.
    const Case cases[] = {
        {"a data packet", data, rc::kOk},
        {"a control packet with its trailer", {0, 0x10, 1, 0x30, 0xAA, 0xBB}, rc::kOk},
        {"a bare acknowledgement", {0, 0x10, 1, 0x30}, rc::kOk},
        {"a data packet one byte short of its length", cut, rc::kFingerprintFailed},
        {"a data packet one byte past its length", longer, rc::kFingerprintFailed},
        {"a packet of another type", otherType, rc::kFingerprintFailed},
        {"a length byte of 0", zeroLength, rc::kFingerprintFailed},
        {"a header cut short", {0, 0x10, 1}, rc::kFingerprintFailed},
        {"a control packet short of its payload", {0, 0, 5, 0x10, 1, 2}, rc::kFingerprintFailed},
        {"more than the largest packet", Bytes(kyn::kMaxPacket + 1, 0), rc::kFingerprintFailed},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        kyn::ReceivedPacket packet;
        EXPECT_EQ(kyn::ParseReceivedPacket(test.packet, packet), test.result);
    }
    kyn::ReceivedPacket packet;
    // Parsing the intact packet again shows what it yields: not a control packet, and the payload
    // alone, without header, flags or trailer.
    ASSERT_EQ(kyn::ParseReceivedPacket(data, packet), rc::kOk);
    EXPECT_FALSE(packet.control);
    EXPECT_EQ(packet.payload, (Bytes{5, 0, 1, 2, 3, 4, 5}));
}

// The payload of a data packet, as the assembler takes it.
kyn::ReceivedPacket Piece(std::uint8_t flags, const Bytes& payload) {
    kyn::ReceivedPacket packet;
    packet.flags = flags;
    packet.payload = payload;
    return packet;
}

TEST(FingerprintMessagesTest, AMessageIsGatheredOnlyToTheLengthItDeclares) {
    // In these flags, 0x08 marks a first packet and 0x04 more to come, over a constant 0x20. So
    // kFirstMore is 0x2C and kOnly is 0x28.
    constexpr std::uint8_t kFirstMore = 0x2C;
    constexpr std::uint8_t kMore = 0x24;
    constexpr std::uint8_t kLast = 0x20;
    constexpr std::uint8_t kOnly = 0x28;
    struct Case {
        const char* what;
        std::vector<kyn::ReceivedPacket> pieces;
        int result;  // of the last piece
    };
    // For three packets, {5, 0} declares five bytes and the pieces bring 1 + 2 + 2. For more bytes
    // than declared, {2, 0} declares two but 1 + 2 arrive.
    const Case cases[] = {
        {"one packet", {Piece(kOnly, {4, 0, 1, 2, 3, 4})}, rc::kOk},
        {"three packets",
         {Piece(kFirstMore, {5, 0, 1}), Piece(kMore, {2, 3}), Piece(kLast, {4, 5})},
         rc::kOk},
        {"a piece without a first packet", {Piece(kLast, {1, 2})}, rc::kFingerprintFailed},
        {"a second first packet", {Piece(kFirstMore, {5, 0, 1}), Piece(kOnly, {1, 0, 1})},
         rc::kFingerprintFailed},
        {"more bytes than declared", {Piece(kFirstMore, {2, 0, 1}), Piece(kLast, {2, 3})},
         rc::kFingerprintFailed},
        {"a last packet that leaves it short", {Piece(kOnly, {9, 0, 1})},
         rc::kFingerprintFailed},
        {"more to come after the whole", {Piece(kFirstMore, {1, 0, 1})}, rc::kFingerprintFailed},
        {"a first packet too short for the length", {Piece(kOnly, {4})},
         rc::kFingerprintFailed},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        kyn::MessageAssembler assembler;
        int result = rc::kOk;
        // The loop stops at the first failing piece, so result holds that piece's code. Complete
        // must be true only once the last piece has succeeded.
        for (std::size_t i = 0; i < test.pieces.size() && result == rc::kOk; ++i) {
            result = assembler.Add(test.pieces[i]);
            EXPECT_EQ(assembler.Complete(), result == rc::kOk && i + 1 == test.pieces.size());
        }
        EXPECT_EQ(result, test.result);
    }
}

TEST(FingerprintMessagesTest, RequestsCarryTheirLengthsCodesAndFields) {
    const Bytes setup = kyn::SetupMessage();
    ASSERT_EQ(setup.size(), 62u);
    // The first two bytes, little-endian, count every byte after them: 62 - 2 = 60. The same holds
    // below, e.g. 11 for the 13-byte capture message.
    EXPECT_EQ(setup[0] | (setup[1] << 8), 60);
    EXPECT_EQ(kyn::MessageCode(setup), kyn::kSetupCode);
    EXPECT_EQ(Bytes(setup.begin() + 6, setup.begin() + 14), (Bytes{1, 0, 0, 0, 48, 0, 0, 0}));
    EXPECT_EQ(setup[38], 2);  // the ninth value
    EXPECT_EQ(kyn::CaptureMessage(),
              (Bytes{11, 0, 0, 0, 2, 2, 0xC0, 0xD4, 0x01, 0, 3, 0x00, 0x08}));
    EXPECT_EQ(kyn::ClearUsersMessage(), (Bytes{4, 0, 0, 0, 7, 2}));
    const Bytes finger{0xA1, 0xA2, 0xA3};
    EXPECT_EQ(kyn::AddUserMessage(finger),
              (Bytes{15, 0, 0, 0, 5, 2, 1, 0, 0, 0, 3, 0, 0, 0, 0xA1, 0xA2, 0xA3}));
    EXPECT_EQ(kyn::AddUserDataMessage(0x1234, Bytes{1, 7}),
              (Bytes{14, 0, 0, 0, 0x0B, 2, 0x34, 0x12, 0, 0, 2, 0, 0, 0, 1, 7}));
    // A template that does not fit a message's length field makes no message.
    EXPECT_TRUE(kyn::AddUserMessage(Bytes(0xFFFF, 0)).empty());
}

TEST(FingerprintMessagesTest, RepliesAreCheckedByCodeAndLength) {
    const Bytes clearReply{8, 0, 0, 0, 7, 0x12, 0, 0, 0, 0};
    // The reply's code bytes 7, 0x12 answer the clear-users request's 7, 2, so checking it against
    // the add-user code fails.
    EXPECT_EQ(kyn::CheckReply(clearReply, kyn::kClearUsersCode, 6), rc::kOk);
    EXPECT_EQ(kyn::CheckReply(clearReply, kyn::kAddUserCode, 6), rc::kFingerprintFailed);
    EXPECT_EQ(kyn::CheckReply(Bytes{2, 0, 0, 0, 7}, kyn::kClearUsersCode, 6),
              rc::kFingerprintFailed);
    // The setup's reply raises a top byte of 0x04 to 0x14.
    EXPECT_EQ(kyn::ReplyCode(kyn::kSetupCode), 0x140B0000u);

    std::string finger;
    EXPECT_EQ(kyn::CaptureTemplate(Bytes{11, 0, 0, 0, 2, 0x12, 0, 0, 0, 0, 0xA, 0xB, 0xC},
                                   finger),
              rc::kOk);
    // The template is everything from byte 10 on, and the length field minus 8 gives its size: 11
    // - 8 = 3.
    EXPECT_EQ(finger, std::string("\x0A\x0B\x0C"));
    // A length field of 8 or less holds no template.
    EXPECT_EQ(kyn::CaptureTemplate(Bytes{8, 0, 0, 0, 2, 0x12, 0, 0, 0, 0}, finger), rc::kOk);
    // The earlier template is cleared, not kept, when the message holds none.
    EXPECT_TRUE(finger.empty());
    // A length field that promises more than the message holds.
    EXPECT_EQ(kyn::CaptureTemplate(Bytes{20, 0, 0, 0, 2, 0x12, 0, 0, 0, 0, 1}, finger),
              rc::kFingerprintFailed);

    std::uint32_t guidance = 0;
    const Bytes event{12, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 25, 0, 0, 0};
    EXPECT_TRUE(kyn::IsEvent(event, guidance));
    // The guidance value is the 32-bit little-endian field at bytes 10-13.
    EXPECT_EQ(guidance, 25u);
    // One byte short of the event's 14 bytes, the message is not taken as an event.
    EXPECT_FALSE(kyn::IsEvent(Bytes(event.begin(), event.end() - 1), guidance));
}

}  // namespace
}  // namespace zt
