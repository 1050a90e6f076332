#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "comm/fingerprint/fp_packets.h"

// The KYN module's messages (little-endian): a 16-bit length of what follows it, a 32-bit
// message code, then the fields. A reply carries its request's code with the top byte raised by
// 0x10; the module's events carry their own code and a guidance code at offset 10.
namespace zt::kyn {

inline constexpr std::uint32_t kSetupCode = 0x040B0000;
inline constexpr std::uint32_t kCaptureCode = 0x02020000;
inline constexpr std::uint32_t kClearUsersCode = 0x02070000;
inline constexpr std::uint32_t kAddUserCode = 0x02050000;
inline constexpr std::uint32_t kAddUserDataCode = 0x020B0000;
inline constexpr std::uint32_t kEventCode = 0x20000000;

// Offsets and sizes in a message.
inline constexpr std::size_t kLengthFieldSize = 2;
inline constexpr std::size_t kCodeOffset = 2;
inline constexpr std::size_t kFieldsOffset = 6;
inline constexpr std::size_t kReplyMinSize = 6;
// An event is at least this long and holds its guidance code here.
inline constexpr std::size_t kEventMinSize = 14;
inline constexpr std::size_t kGuidanceOffset = 10;
// A capture reply holds the template from here; an add-user reply holds the user's handle.
inline constexpr std::size_t kTemplateOffset = 10;
inline constexpr std::size_t kHandleOffset = 6;
inline constexpr std::size_t kAddUserReplyMinSize = 10;
// The largest template the program asks the module for.
inline constexpr std::uint16_t kMaxTemplateSize = 2048;

// The code of the reply to a request.
std::uint32_t ReplyCode(std::uint32_t request);

std::vector<std::uint8_t> SetupMessage();
std::vector<std::uint8_t> CaptureMessage();
std::vector<std::uint8_t> ClearUsersMessage();
// Empty when the template is too long for a message's length field.
std::vector<std::uint8_t> AddUserMessage(std::span<const std::uint8_t> fingerTemplate);
std::vector<std::uint8_t> AddUserDataMessage(std::uint32_t handle,
                                             std::span<const std::uint8_t> data);

// The message's code; 0 for a message too short to hold one.
std::uint32_t MessageCode(std::span<const std::uint8_t> message);
// True for an event of the module, with its guidance code.
bool IsEvent(std::span<const std::uint8_t> message, std::uint32_t& guidance);
// 0 when the message is at least minSize bytes long and is the reply to the request; else 5001.
int CheckReply(std::span<const std::uint8_t> message, std::uint32_t request, std::size_t minSize);
// The template of a checked capture reply: the length field's count less 8 bytes from offset
// 10; empty when the length field is 8 or less. 5001 when the message is shorter than that.
int CaptureTemplate(std::span<const std::uint8_t> message, std::string& fingerTemplate);
// The user handle of a checked add-user reply.
std::uint32_t UserHandle(std::span<const std::uint8_t> message);

// Gathers a message from the payloads of the data packets that carry it. Every piece is checked
// against the length the first packet declares: a piece without a first packet, a second first
// packet, more bytes than declared, or a last packet that leaves the message short is 5001.
class MessageAssembler {
  public:
    int Add(const ReceivedPacket& packet);
    // The last packet has arrived.
    bool Complete() const { return complete_; }
    // The whole message; the assembler is then ready for the next one.
    std::vector<std::uint8_t> Take();

  private:
    std::vector<std::uint8_t> message_;
    std::size_t declared_ = 0;
    bool started_ = false;
    bool complete_ = false;
};

}  // namespace zt::kyn
