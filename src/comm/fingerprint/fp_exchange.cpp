/*
 * Carries KYN messages over the module channel. SendMessage cuts a message into payload-sized data
 * packets numbered by the channel's counter and waits for an acknowledgement after each packet but
 * the last. ReceiveMessage polls through NextPacket and acknowledges fragments. It reports event
 * messages as guidance and acknowledges them, and returns the first control packet or the first
 * complete message that is not an event. Request chains sending and receiving and checks the
 * reply; ShortExchange sends one packet and polls for a fixed time. Pause offers a cancel through
 * the notify callback before each sleep.
 */
#include "comm/fingerprint/fp_exchange.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/fingerprint/fp_channel.h"
#include "comm/fingerprint/fp_messages.h"
#include "comm/fingerprint/fp_packets.h"

namespace zt {
namespace {

bool IsAcknowledgement(std::span<const std::uint8_t> packet) {
    // The size is checked first so the type and flags offsets are inside the packet.
    return packet.size() >= kyn::kHeaderSize && packet[kyn::kTypeOffset] == kyn::kDataPacket &&
           packet[kyn::kFlagsOffset] == kyn::kFlagAck;
}

}  // namespace

TFpExchange::TFpExchange(TFpChannel& channel, Clock& clock, const ModuleNotify& notify)
    : channel_(channel), clock_(clock), notify_(notify) {}

int TFpExchange::Pause(int ms) {
    // The callback is asked before sleeping, so a cancel takes effect without waiting out the
    // pause.
    if (notify_(kNotifyWaiting, 0) == WindowAnswer::Cancel) {
        return rc::kCancelled;
    }
    clock_.SleepMs(ms);
    return rc::kOk;
}

int TFpExchange::SendPacket(std::span<const std::uint8_t> packet, std::size_t start,
                            std::size_t total) {
    BlockProgress progress;
    // A total of zero means no progress reports, as for the acknowledgement packets.
    if (total != 0) {
        progress = {&notify_, start, total};
    }
    return channel_.Send(packet, progress);
}

int TFpExchange::SendMessage(std::span<const std::uint8_t> message) {
    // An empty message is one that could not be built: too long for the module.
    if (message.empty()) {
        return rc::kFingerprintFailed;
    }
    for (std::size_t offset = 0; offset < message.size();) {
        // For example, a message of two and a half payloads goes as three packets: the first
        // flagged as first, the first two flagged as followed by more.
        const std::size_t count = std::min(kyn::kMaxPayload, message.size() - offset);
        const bool more = offset + count < message.size();
        const std::vector<std::uint8_t> packet = kyn::DataPacket(
            channel_.TakeCounter(), offset == 0, more, message.subspan(offset, count));
        // The offset serves as the progress start, so the percentages cover the whole message
        // rather than one packet.
        int result = SendPacket(packet, offset, message.size());
        offset += count;
        // An acknowledgement is awaited only while more follows; what the module answers to the
        // last packet is left to the caller's receive.
        if (result == rc::kOk && more) {
            std::vector<std::uint8_t> ack;
            result = ReceiveMessage(ack);
            // Any other complete answer, a control packet for example, fails the send.
            if (result == rc::kOk && !IsAcknowledgement(ack)) {
                result = rc::kFingerprintFailed;
            }
        }
        if (result != rc::kOk) {
            return result;
        }
    }
    return rc::kOk;
}

int TFpExchange::NextPacket(ModuleWait& wait, std::vector<std::uint8_t>& packet) {
    // Busy answers and delivered packets renew the wait; a module that keeps reporting nothing
    // waiting lets it run out, giving kFingerprintFailed2.
    while (!wait.Over()) {
        std::uint8_t count = 0;
        const int asked = channel_.Waiting(count);
        if (asked != rc::kOk) {
            return asked;
        }
        if (count != TFpChannel::kNothingWaiting && count != TFpChannel::kBusy) {
            wait.Renew();
            // The read's result is returned as it is, success or not.
            return channel_.Read(count, packet);
        }
        // Busy is a sign of life; nothing yet is not.
        if (count == TFpChannel::kBusy) {
            wait.Renew();
        }
        const int paused = Pause(kModulePollPauseMs);
        if (paused != rc::kOk) {
            return paused;
        }
    }
    return rc::kFingerprintFailed2;
}

int TFpExchange::ReceiveMessage(std::vector<std::uint8_t>& message) {
    // One wait serves the whole message and is renewed after each packet that is handled.
    ModuleWait wait(clock_, kQuietMs);
    kyn::MessageAssembler assembler;
    for (;;) {
        std::vector<std::uint8_t> bytes;
        int result = NextPacket(wait, bytes);
        kyn::ReceivedPacket packet;
        if (result == rc::kOk) {
            result = kyn::ParseReceivedPacket(bytes, packet);
        }
        // A control packet is returned at once, even in the middle of an assembly, whose fragments
        // are then dropped.
        if (result == rc::kOk && packet.control) {
            message = std::move(packet.bytes);
            return rc::kOk;
        }
        if (result == rc::kOk) {
            result = assembler.Add(packet);
        }
        if (result == rc::kOk && !assembler.Complete()) {
            // Each fragment that leaves the message incomplete is acknowledged with a new counter
            // value.
            result = SendPacket(kyn::AckPacket(channel_.TakeCounter()), 0, 0);
        } else if (result == rc::kOk) {
            std::vector<std::uint8_t> whole = assembler.Take();
            std::uint32_t guidance = 0;
            // An event is not returned: after the guidance is reported and the event acknowledged,
            // the loop goes on waiting for the real reply.
            if (!kyn::IsEvent(whole, guidance)) {
                message = std::move(whole);
                return rc::kOk;
            }
            // The guidance code is clamped to the int range; for example, 0x80000000 becomes
            // 0x7FFFFFFF.
            const int code = static_cast<int>(std::min<std::uint32_t>(guidance, 0x7FFFFFFF));
            result = notify_(kNotifyGuidance, code) == WindowAnswer::Cancel
                         ? rc::kCancelled
                         : SendPacket(kyn::EventAckPacket(channel_.TakeCounter()), 0, 0);
        }
        if (result == rc::kOk) {
            wait.Renew();
            // After each handled packet the module gets a short pause before the next poll.
            result = Pause(kShortPollMs);
        }
        if (result != rc::kOk) {
            return result;
        }
    }
}

int TFpExchange::Request(std::span<const std::uint8_t> message, std::uint32_t code,
                         std::size_t minSize, std::vector<std::uint8_t>& reply) {
    int result = SendMessage(message);
    if (result == rc::kOk) {
        result = ReceiveMessage(reply);
    }
    // The reply is checked against the expected code and minimum size only when one was received;
    // otherwise the failure is returned as it is.
    return result == rc::kOk ? kyn::CheckReply(reply, code, minSize) : result;
}

int TFpExchange::ShortExchange(std::span<const std::uint8_t> packet,
                               std::vector<std::uint8_t>& answer) {
    const int sent = SendPacket(packet, 0, 0);
    if (sent != rc::kOk) {
        return sent;
    }
    // Polled every 50 ms, for 1.5 s at most: nothing renews this wait.
    ModuleWait wait(clock_, kQuietMs, kQuietMs);
    for (;;) {
        std::uint8_t count = 0;
        const int asked = channel_.Waiting(count);
        if (asked != rc::kOk) {
            return asked;
        }
        // Unlike NextPacket, busy does not renew the wait here.
        if (count != TFpChannel::kNothingWaiting && count != TFpChannel::kBusy) {
            return channel_.Read(count, answer);
        }
        // The wait is checked after the poll, so the module is asked at least once even if the
        // time has already run out.
        if (wait.Over()) {
            return rc::kFingerprintFailed2;
        }
        const int paused = Pause(kShortPollMs);
        if (paused != rc::kOk) {
            return paused;
        }
    }
}

}  // namespace zt
