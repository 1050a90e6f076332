/*
 * Builds the KYN module's request messages, reads fields out of its replies and events, and
 * rebuilds one message from the payloads of its data packets. Each builder writes a zero length
 * placeholder and the code through MessageWriter, appends its fields, and patches the length in
 * Finish. The field readers give 0 instead of failing when a field lies past the end.
 * MessageAssembler keeps the length declared by the first packet and must be emptied with Take
 * before another first packet is accepted.
 */
#include "comm/fingerprint/fp_messages.h"

#include <limits>

#include "base/errorcodes.h"
#include "comm/tunnel/module_tunnel.h"
#include "model/bytes.h"

namespace zt::kyn {
namespace {

// Example: the capture request 0x02020000 expects the reply code 0x12020000.
constexpr std::uint32_t kReplyOffset = 0x10000000;
// The module setup message: these values, then zeros to 62 bytes in all.
constexpr std::uint32_t kSetupValues[] = {1, 48, 3, 0, 1, 1, 1, 0, 2};
constexpr std::size_t kSetupSize = 62;
// The capture request: the time the module has, a mode byte and the largest template wanted.
constexpr std::uint8_t kCaptureMode = 3;
// Add user: the module's constants before the template.
constexpr std::uint16_t kAddUserKind = 1;
constexpr std::uint32_t kAddUserFlags = 3;
// A capture reply's length field counts 8 bytes besides the template.
constexpr std::size_t kCaptureReplyOverhead = 8;

// A message: the length field filled in once the body is known.
class MessageWriter {
  public:
    // The length field starts as zero because the body's size is not known until Finish.
    explicit MessageWriter(std::uint32_t code) {
        writer_.U16(0);
        writer_.U32(code);
    }
    ByteWriter& Body() { return writer_; }
    // Empty when the message is too long for its length field.
    std::vector<std::uint8_t> Finish() {
        // The length excludes its own two bytes: the capture message is 2+4+4+1+2 = 13 bytes, so
        // its field holds 11.
        const std::size_t length = writer_.Size() - kLengthFieldSize;
        // A body over 65535 bytes, or a failed patch, yields an empty vector instead of a
        // truncated length.
        if (length > std::numeric_limits<std::uint16_t>::max() ||
            !writer_.PatchU16(0, static_cast<std::uint16_t>(length))) {
            return {};
        }
        return writer_.Take();
    }

  private:
    ByteWriter writer_;
};

// Returns 0 when Seek fails or fewer than four bytes remain, so a short message reads as code 0.
std::uint32_t U32At(std::span<const std::uint8_t> message, std::size_t offset) {
    ByteReader reader(message);
    return reader.Seek(offset) ? reader.U32().value_or(0) : 0;
}

// Little-endian: the bytes 0x0B, 0x00 give 11. Fewer than two bytes give 0.
std::size_t LengthField(std::span<const std::uint8_t> message) {
    return message.size() < kLengthFieldSize ? 0 : message[0] | (message[1] << 8);
}

}  // namespace

std::uint32_t ReplyCode(std::uint32_t request) {
    return request + kReplyOffset;
}

std::vector<std::uint8_t> SetupMessage() {
    MessageWriter message(kSetupCode);
    for (const std::uint32_t value : kSetupValues) {
        message.Body().U32(value);
    }
    // Size includes the length field and the code, so the 6 + 9×4 = 42 bytes are followed by 20
    // zeros to reach 62, and the length field becomes 60.
    while (message.Body().Size() < kSetupSize) {
        message.Body().U8(0);
    }
    return message.Finish();
}

std::vector<std::uint8_t> CaptureMessage() {
    MessageWriter message(kCaptureCode);
    message.Body().U32(static_cast<std::uint32_t>(kFingerCaptureTimeoutMs));
    message.Body().U8(kCaptureMode);
    message.Body().U16(kMaxTemplateSize);
    return message.Finish();
}

std::vector<std::uint8_t> ClearUsersMessage() {
    // Only the length field and the code: 6 bytes, with a length of 4.
    return MessageWriter(kClearUsersCode).Finish();
}

std::vector<std::uint8_t> AddUserMessage(std::span<const std::uint8_t> fingerTemplate) {
    MessageWriter message(kAddUserCode);
    message.Body().U16(kAddUserKind);
    // A zero 16-bit field sits between the kind and the flags.
    message.Body().U16(0);
    message.Body().U32(kAddUserFlags);
    // The template is appended as it stands; with 14 bytes in front of it, a template over 65523
    // bytes pushes the length past 65535 and Finish returns empty.
    message.Body().Bytes(fingerTemplate);
    return message.Finish();
}

std::vector<std::uint8_t> AddUserDataMessage(std::uint32_t handle,
                                             std::span<const std::uint8_t> data) {
    MessageWriter message(kAddUserDataCode);
    message.Body().U32(handle);
    // The data's byte count precedes the data itself.
    message.Body().U32(static_cast<std::uint32_t>(data.size()));
    message.Body().Bytes(data);
    return message.Finish();
}

std::uint32_t MessageCode(std::span<const std::uint8_t> message) {
    return U32At(message, kCodeOffset);
}

bool IsEvent(std::span<const std::uint8_t> message, std::uint32_t& guidance) {
    // The 14-byte minimum guarantees that the guidance field at offsets 10..13 exists before it is
    // read.
    if (message.size() < kEventMinSize || MessageCode(message) != kEventCode) {
        return false;
    }
    guidance = U32At(message, kGuidanceOffset);
    return true;
}

int CheckReply(std::span<const std::uint8_t> message, std::uint32_t request, std::size_t minSize) {
    // Example: a capture reply passes only if it has at least minSize bytes and carries 0x12020000
    // at offset 2.
    return message.size() >= minSize && MessageCode(message) == ReplyCode(request)
               ? rc::kOk
               : rc::kFingerprintFailed;
}

int CaptureTemplate(std::span<const std::uint8_t> message, std::string& fingerTemplate) {
    fingerTemplate.clear();
    const std::size_t length = LengthField(message);
    // The length counts the 4-byte code and 4 more bytes before the template, so 8 or less means
    // the module sent no template, which is success with an empty result.
    if (length <= kCaptureReplyOverhead) {
        return rc::kOk;
    }
    // Example: a length of 108 gives a 100-byte template at offsets 10..109, so the message must
    // hold at least 110 bytes, which is exactly 2 plus the length.
    const std::size_t size = length - kCaptureReplyOverhead;
    if (message.size() < kTemplateOffset + size) {
        return rc::kFingerprintFailed;
    }
    const auto bytes = message.subspan(kTemplateOffset, size);
    fingerTemplate.assign(bytes.begin(), bytes.end());
    return rc::kOk;
}

std::uint32_t UserHandle(std::span<const std::uint8_t> message) {
    return U32At(message, kHandleOffset);
}

int MessageAssembler::Add(const ReceivedPacket& packet) {
    const std::vector<std::uint8_t>& payload = packet.payload;
    // A first packet declares the message's full size as its length field plus 2; for example, a
    // payload starting 0x0B, 0x00 declares 13 bytes.
    if ((packet.flags & kFlagFirst) != 0) {
        // A first packet is rejected while a message is in progress, and also after one has
        // completed but has not yet been taken.
        if (started_ || payload.size() < kLengthFieldSize) {
            return rc::kFingerprintFailed;
        }
        started_ = true;
        declared_ = kLengthFieldSize + LengthField(payload);
        // The clear empties whatever the previous Take left in the moved-from vector.
        message_.clear();
    } else if (!started_) {
        return rc::kFingerprintFailed;
    }
    // Checked before appending, so message_ never grows beyond declared_.
    if (message_.size() + payload.size() > declared_) {
        return rc::kFingerprintFailed;
    }
    message_.insert(message_.end(), payload.begin(), payload.end());
    const bool more = (packet.flags & kFlagMore) != 0;
    // More to come for a message already whole, or the end of one still short: both lie.
    if (more == (message_.size() == declared_)) {
        return rc::kFingerprintFailed;
    }
    // Complete only when the flags say no more follow and the size matches exactly.
    complete_ = !more;
    return rc::kOk;
}

std::vector<std::uint8_t> MessageAssembler::Take() {
    // Resets every field so that the next first packet is accepted.
    started_ = false;
    complete_ = false;
    declared_ = 0;
    return std::move(message_);
}

}  // namespace zt::kyn
