/*
 * Simulates the fingerprint module's end of a keyboard tunnel. Handle sends each command byte to
 * one handler and refuses everything except channel open while the channel is shut. Bytes the
 * program stores in sendBuffer_ and then hands over pass through TakePacket, TakeDataPacket and
 * TakeMessage, which check them, join multi-packet messages and carry out the request. Answers are
 * built by Reply and SendMessage: the first packet goes straight into output_ and later packets
 * wait in held_ until the program acknowledges. The program polls output_ with Waiting and Fetch,
 * and busyUntil_ compared with the clock makes Waiting report busy; Reset clears all of this
 * exchange state.
 */
#include "sim/kyn_module.h"

#include <algorithm>

#include "model/bytes.h"

namespace zt::sim {
namespace {

// Handle's range check relies on these values running without gaps from 0x10 to 0x15.
enum Command : std::uint8_t {
    kOpenChannel = 0x10,
    kReset = 0x11,
    kStore = 0x12,
    kFetch = 0x13,
    kHand = 0x14,
    kWaiting = 0x15,
};

// Packet layout.
constexpr std::size_t kHeader = 4;
// With the 4-byte header and the two trailing sum bytes, a full module packet is 4 + 122 + 2 = 128
// bytes, the size of the send buffer.
constexpr std::size_t kMaxPayload = 122;
constexpr std::size_t kBufferSize = 128;
constexpr std::uint8_t kDataType = 0;
constexpr std::uint8_t kSetupType = 4;
constexpr std::size_t kSetupSize = 12;
constexpr std::uint8_t kReadyNoticeType = 6;
// Flag bits of byte 3. kAck is kControl | kData (0x30), so TakePacket matches it as a whole value
// before TakeDataPacket tests single bits.
constexpr std::uint8_t kMore = 0x04;
constexpr std::uint8_t kFirst = 0x08;
constexpr std::uint8_t kControl = 0x10;
constexpr std::uint8_t kData = 0x20;
constexpr std::uint8_t kAck = 0x30;

// Messages.
constexpr std::uint32_t kSetup = 0x040B0000;
// A reply's code is the request's code with kReplyBit set, for example 0x02020000 answered as
// 0x12020000; kEventTaken is kEvent | kReplyBit.
constexpr std::uint32_t kCapture = 0x02020000;
constexpr std::uint32_t kClearUsers = 0x02070000;
constexpr std::uint32_t kAddUser = 0x02050000;
constexpr std::uint32_t kAddUserData = 0x020B0000;
constexpr std::uint32_t kEvent = 0x20000000;
constexpr std::uint32_t kEventTaken = 0x30000000;
constexpr std::uint32_t kReplyBit = 0x10000000;
// Compared with the whole message, including its two length bytes.
constexpr std::size_t kSetupMessageSize = 62;
constexpr std::size_t kCaptureMessageSize = 13;
// Add user: kind 1, 0, flags 3, then the template.
constexpr std::size_t kAddUserFields = 8;

FrameAnswer Ok(std::vector<std::uint8_t> data = {}) {
    return FrameAnswer{0, std::move(data)};
}

FrameAnswer Refused() {
    return FrameAnswer{KynModule::kRefused, {}};
}

// The length counts the code and the fields but not itself: 8 field bytes give length 12 in a
// 14-byte message, matching the length + 2 == size check in TakeMessage.
std::vector<std::uint8_t> Message(std::uint32_t code, std::span<const std::uint8_t> fields) {
    ByteWriter message;
    message.U16(static_cast<std::uint16_t>(4 + fields.size()));
    message.U32(code);
    message.Bytes(fields);
    return message.Take();
}

}  // namespace

// The send buffer starts as 128 zero bytes, so every Store offset is checked against that fixed
// size.
KynModule::KynModule(Clock& clock)
    : captureSteps{{300, 12}, {400, 19}, {300, 15}},
      fingerTemplate{0x4B, 0x59, 0x4E, 0x01, 0x22, 0x33, 0x44, 0x55},
      clock_(clock),
      sendBuffer_(kBufferSize, 0) {}

std::optional<FrameAnswer> KynModule::Handle(std::uint8_t command,
                                             std::span<const std::uint8_t> data) {
    // nullopt, not a refusal, lets ModuleKeyboard offer the command to the touch reader and then
    // the keyboard.
    if (command < kOpenChannel || command > kWaiting) {
        return std::nullopt;
    }
    if (command == kOpenChannel) {
        return OpenChannel(data);
    }
    if (!channelOpen_) {
        return Refused();
    }
    switch (command) {
        case kReset:
            return Reset(data);
        case kStore:
            return Store(data);
        case kFetch:
            return Fetch(data);
        case kHand:
            return Hand(data);
        default:
            // Only kWaiting can reach here after the range check and the cases above.
            return Waiting();
    }
}

FrameAnswer KynModule::OpenChannel(std::span<const std::uint8_t> data) {
    if (data.size() != 1) {
        return Refused();
    }
    // Any nonzero byte opens the channel. Closing it leaves the rest of the state as it is.
    channelOpen_ = data[0] != 0;
    return Ok();
}

FrameAnswer KynModule::Reset(std::span<const std::uint8_t> data) {
    if (data.size() != 1) {
        return Refused();
    }
    // 1 holds the reset line and 0 releases it; either way the exchange state is cleared, but only
    // a release counts a reset and starts the boot.
    inReset_ = data[0] != 0;
    output_.clear();
    held_.clear();
    incoming_.clear();
    gathering_ = false;
    captureStep_.reset();
    muted_ = false;
    counter_ = 0;
    readyNoticeWaiting_ = false;
    busyUntil_ = 0;
    if (!inReset_) {
        ++resets_;
        if (!faults.deadAfterReset) {
            busyUntil_ = clock_.NowMs() + bootMs;
            // The ready notice is a bare control packet of type 6 whose length byte 1 means no
            // payload. It skips Queue, so spoilPacket never sees it and its counter byte stays 0.
            output_.push_back({kReadyNoticeType, 0, 1, kControl});
            readyNoticeWaiting_ = true;
        }
    }
    return Ok();
}

FrameAnswer KynModule::Store(std::span<const std::uint8_t> data) {
    // data[0] is the offset and the rest are bytes to write. With offset 120, 8 bytes end exactly
    // at 128 and are taken; 9 bytes are refused.
    if (data.empty() || data[0] + data.size() - 1 > sendBuffer_.size()) {
        return Refused();
    }
    std::copy(data.begin() + 1, data.end(), sendBuffer_.begin() + data[0]);
    return Ok();
}

FrameAnswer KynModule::Hand(std::span<const std::uint8_t> data) {
    // n may be from 0 to 128 and is refused while reset is held. Hand copies the bytes out of the
    // buffer, so a later Store does not change a packet already handed over.
    if (data.size() != 1 || data[0] > sendBuffer_.size() || inReset_) {
        return Refused();
    }
    // The ready notice is only news until the program says something.
    if (readyNoticeWaiting_ && !output_.empty()) {
        output_.pop_front();
    }
    readyNoticeWaiting_ = false;
    TakePacket({sendBuffer_.begin(), sendBuffer_.begin() + data[0]});
    return Ok();
}

// 255 means busy whatever is queued; a muted module reports 0. Otherwise the front packet's size
// is capped at 254 so it never reads as busy: 128 plus an excess of 200 reports 254.
FrameAnswer KynModule::Waiting() const {
    std::uint8_t count = 0;
    if (Busy()) {
        count = 255;
    } else if (!output_.empty() && !muted_) {
        count = static_cast<std::uint8_t>(std::min<std::size_t>(
            output_.front().size() + static_cast<std::size_t>(faults.waitingCountExcess), 254));
    }
    return Ok(std::vector<std::uint8_t>(faults.waitingAnswerSize, count));
}

// A bad request or an empty queue answers Ok with no bytes rather than a refusal, and Busy is not
// checked here.
FrameAnswer KynModule::Fetch(std::span<const std::uint8_t> data) {
    if (data.size() != 1 || output_.empty() || faults.fetchEmpty) {
        return Ok();
    }
    const std::vector<std::uint8_t>& packet = output_.front();
    // Offset is clamped to the packet size. For a 20-byte packet with fetchStep 16, offset 0 gives
    // bytes 0 to 15 and keeps the packet; offset 16 gives 4 bytes and removes it. Offset 30 gives
    // no bytes but still removes it.
    const std::size_t offset = std::min<std::size_t>(data[0], packet.size());
    const std::size_t count = std::min(fetchStep, packet.size() - offset);
    std::vector<std::uint8_t> bytes(packet.begin() + static_cast<std::ptrdiff_t>(offset),
                                    packet.begin() + static_cast<std::ptrdiff_t>(offset + count));
    // The padding is added after the slice, so it does not change when the packet counts as fully
    // read.
    bytes.insert(bytes.end(), faults.fetchExcess, 0xEE);
    if (offset + count >= packet.size()) {
        output_.pop_front();
        readyNoticeWaiting_ = false;
    }
    return Ok(std::move(bytes));
}

void KynModule::TakePacket(std::vector<std::uint8_t> packet) {
    // Every handed packet is recorded first, including ones rejected below.
    hostPackets_.push_back(packet);
    // The setup packet is recognised by size and type before the data-packet checks, and is
    // answered with a control packet whose type comes from faults.
    if (packet.size() == kSetupSize && packet[0] == kSetupType) {
        Queue({faults.setupAnswerType, 0, 1, kControl});
        busyUntil_ = clock_.NowMs() + answerBusyMs;
        return;
    }
    // Byte 2 is payload length + 1, so a 10-byte payload gives byte 2 = 11 and a 14-byte packet. A
    // zero there is rejected because it would mean a negative payload. Packets from the program
    // carry no sum bytes.
    if (packet.size() < kHeader || packet[0] != kDataType || packet[2] == 0 ||
        packet.size() != kHeader + packet[2] - 1u) {
        ++protocolErrors_;
        return;
    }
    // An acknowledgement releases the next held packet of the module's own message, and it gets
    // its counter only then. An acknowledgement with nothing held is an error.
    if (packet[3] == kAck) {
        if (held_.empty()) {
            ++protocolErrors_;
            return;
        }
        Queue(std::move(held_.front()));
        held_.pop_front();
        return;
    }
    TakeDataPacket(packet);
}

void KynModule::TakeDataPacket(std::span<const std::uint8_t> packet) {
    const std::uint8_t flags = packet[3];
    // Rejected when the data flag is missing, when a first packet arrives mid-message, or when a
    // follow-on packet arrives with no message started; any partial message is dropped.
    if ((flags & kData) == 0 || ((flags & kFirst) != 0) == gathering_) {
        ++protocolErrors_;
        gathering_ = false;
        return;
    }
    if ((flags & kFirst) != 0) {
        incoming_.clear();
        gathering_ = true;
    }
    incoming_.insert(incoming_.end(), packet.begin() + kHeader, packet.end());
    // Each packet with more to follow gets an acknowledgement, the same rule the module obeys when
    // sending.
    if ((flags & kMore) != 0) {
        Queue({kDataType, 0, 1, kAck});
        return;
    }
    gathering_ = false;
    TakeMessage(incoming_);
}

void KynModule::TakeMessage(std::span<const std::uint8_t> message) {
    ByteReader reader(message);
    const std::optional<std::uint16_t> length = reader.U16();
    const std::optional<std::uint32_t> code = reader.U32();
    // The length field must equal the message size minus its own two bytes.
    if (!length || !code || *length + 2u != message.size()) {
        ++protocolErrors_;
        return;
    }
    // Recorded before the fault checks and the dispatch, so hung, muted and unknown codes appear
    // too.
    requests_.push_back(*code);
    if (faults.hangOn == *code) {
        // Busy stays true until a reset sets busyUntil_ back to 0.
        busyUntil_ = kForever;
        return;
    }
    if (faults.muteOn == *code) {
        muted_ = true;
        return;
    }
    // The fields start after 2 length bytes and 4 code bytes.
    const std::span<const std::uint8_t> fields = message.subspan(6);
    const std::uint32_t noError = 0;
    ByteWriter status;
    status.U32(noError);
    switch (*code) {
        case kSetup:
            if (message.size() != kSetupMessageSize) {
                ++protocolErrors_;
                return;
            }
            Reply(*code, status.Data(), answerBusyMs);
            return;
        case kCapture:
            if (message.size() != kCaptureMessageSize) {
                ++protocolErrors_;
                return;
            }
            captureStep_ = 0;
            NextCaptureStep();
            return;
        case kEventTaken:
            // Taking an event outside a capture is ignored and gets no reply.
            if (captureStep_) {
                ++*captureStep_;
                NextCaptureStep();
            }
            return;
        case kClearUsers:
            users_.clear();
            Reply(*code, status.Data(), answerBusyMs);
            return;
        case kAddUser: {
            // The first 8 field bytes are skipped and the rest become the template. The reply
            // carries the new handle, starting at 0x100, instead of the status.
            if (fields.size() < kAddUserFields) {
                ++protocolErrors_;
                return;
            }
            const auto finger = fields.subspan(kAddUserFields);
            users_.push_back({{finger.begin(), finger.end()}, nextHandle_++, {}});
            ByteWriter handle;
            handle.U32(users_.back().handle);
            Reply(*code, handle.Data(), answerBusyMs);
            return;
        }
        case kAddUserData: {
            // The layout is handle, count, then exactly count bytes: count 5 needs 5 bytes left. A
            // missing handle matches no user.
            ByteReader data(fields);
            const std::optional<std::uint32_t> handle = data.U32();
            const std::optional<std::uint32_t> count = data.U32();
            auto user = std::find_if(users_.begin(), users_.end(), [&](const KynUser& known) {
                return handle && known.handle == *handle;
            });
            if (!count || *count != data.Remaining() || user == users_.end()) {
                ++protocolErrors_;
                return;
            }
            const auto bytes = data.Bytes(*count).value_or(std::span<const std::uint8_t>{});
            user->data.assign(bytes.begin(), bytes.end());
            Reply(*code, status.Data(), answerBusyMs);
            return;
        }
        default:
            ++protocolErrors_;
            return;
    }
}

// While steps remain, an event with 0 and the step's guidance goes out after its busy time. With
// the defaults, events with 12, 19 and 15 are followed, after the third event is taken, by the
// template reply. Events use SendMessage directly, so replyCode never alters them.
void KynModule::NextCaptureStep() {
    if (*captureStep_ < captureSteps.size()) {
        const KynCaptureStep& step = captureSteps[*captureStep_];
        ByteWriter event;
        event.U32(0);
        event.U32(step.guidance);
        SendMessage(Message(kEvent, event.Data()), step.busyMs);
        return;
    }
    captureStep_.reset();
    ByteWriter fields;
    fields.U32(0);
    fields.Bytes(fingerTemplate);
    Reply(kCapture, fields.Data(), answerBusyMs);
}

void KynModule::Reply(std::uint32_t request, std::span<const std::uint8_t> fields, int busyMs) {
    // faults.replyCode, when set, replaces the computed code request | kReplyBit.
    SendMessage(Message(faults.replyCode.value_or(request | kReplyBit), fields), busyMs);
}

void KynModule::SendMessage(std::span<const std::uint8_t> message, int busyMs) {
    // Busy is set before queuing, so Waiting hides even the first packet until busyMs have passed.
    busyUntil_ = clock_.NowMs() + busyMs;
    // A 300-byte message becomes packets of 122, 122 and 56 bytes. The first gets flags 0x2C
    // (data, first, more), the middle one 0x24 and the last 0x20, with byte 2 = 123, 123 and 57.
    for (std::size_t offset = 0; offset < message.size(); offset += kMaxPayload) {
        const std::size_t count = std::min(kMaxPayload, message.size() - offset);
        const bool more = offset + count < message.size();
        const auto flags =
            static_cast<std::uint8_t>(kData | (offset == 0 ? kFirst : 0) | (more ? kMore : 0));
        std::vector<std::uint8_t> packet{kDataType, 0, static_cast<std::uint8_t>(count + 1),
                                         flags};
        const auto payload = message.subspan(offset, count);
        packet.insert(packet.end(), payload.begin(), payload.end());
        // Two bytes the program does not use: here the payload's sum.
        std::uint16_t sum = 0;
        for (const std::uint8_t byte : payload) {
            // The sum wraps modulo 65536 and is appended low byte first.
            sum = static_cast<std::uint16_t>(sum + byte);
        }
        packet.push_back(static_cast<std::uint8_t>(sum));
        packet.push_back(static_cast<std::uint8_t>(sum >> 8));
        if (offset == 0) {
            Queue(std::move(packet));
        } else {
            held_.push_back(std::move(packet));
        }
    }
}

void KynModule::Queue(std::vector<std::uint8_t> packet) {
    // The counter sits in the high nibble: 0x00, 0x10 … 0xF0, then it wraps. spoilPacket runs
    // afterwards, so it can alter the counter too.
    packet[1] = NextCounter();
    if (faults.spoilPacket) {
        faults.spoilPacket(packet);
    }
    output_.push_back(std::move(packet));
}

}  // namespace zt::sim
