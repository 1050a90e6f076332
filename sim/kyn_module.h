#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "base/clock.h"
#include "sim/frame_device.h"

namespace zt::sim {

// One step of a finger capture: the module works (reports busy) for busyMs, then tells the
// user what to do with an event carrying a guidance code, and waits for the program to take
// the event before the next step.
struct KynCaptureStep {
    int busyMs = 0;
    std::uint32_t guidance = 0;
};

// A user the module holds.
struct KynUser {
    std::vector<std::uint8_t> fingerTemplate;
    std::uint32_t handle = 0;
    std::vector<std::uint8_t> data;  // what "add user data" gave it
};

// How the module misbehaves. Everything off by default.
struct KynFaults {
    // Once a request with this message code arrives, the module stays busy for good.
    std::optional<std::uint32_t> hangOn;
    // Once a request with this message code arrives, the module has nothing to say for good.
    std::optional<std::uint32_t> muteOn;
    // Nothing comes out of a reset: the module reports nothing waiting.
    bool deadAfterReset = false;
    // The first byte of the answer to the setup packet (5 is right).
    std::uint8_t setupAnswerType = 5;
    // Replies carry this message code instead of the right one.
    std::optional<std::uint32_t> replyCode;
    // Every packet the module puts out passes through this first (garbage, cut packets...).
    std::function<void(std::vector<std::uint8_t>& packet)> spoilPacket;
    // The answer to the waiting-count command carries this many bytes (1 is right).
    std::size_t waitingAnswerSize = 1;
    // The count it reports is this much more than the packet holds (at most 254).
    int waitingCountExcess = 0;
    // A fetch answers this many bytes more than it has, respectively no bytes at all.
    std::size_t fetchExcess = 0;
    bool fetchEmpty = false;
};

// The KYN fingerprint module inside a keyboard, as the keyboard's six tunnel commands reach
// it (written from the module's side of the conversation):
//   0x10 [1|0] opens and closes the channel (the other commands are refused while it is shut);
//   0x11 [1|0] holds and releases the reset line; out of reset the module puts a short ready
//        notice out, which the next packet handed to it replaces if it was not read;
//   0x12 [offset, bytes] stores bytes in the send buffer; 0x14 [n] hands the first n to the
//        module as one packet;
//   0x15 answers one byte: 0 nothing to say, 255 busy, else the size of the packet waiting;
//   0x13 [offset] reads the waiting packet from offset on, fetchStep bytes at most; reading its
//        last byte takes it away.
// Packets: type, counter in the high nibble, payload length + 1, flags, payload; the module's
// data packets carry two more bytes. The 12-byte setup packet (type 4) is answered by a packet
// of type 5. Messages (u16 length, u32 code, fields) go in packets of up to 122 payload bytes;
// every packet with more to follow is acknowledged by the other side before the next is sent.
// Requests: setup, capture (the capture steps' events, each answered by the program, then the
// template), clear users, add user (answers a handle), add user data.
class KynModule {
  public:
    static constexpr std::uint8_t kRefused = 0x01;
    static constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

    explicit KynModule(Clock& clock);

    // The module's answer to a tunnel command; nullopt for a command that is not its own.
    std::optional<FrameAnswer> Handle(std::uint8_t command, std::span<const std::uint8_t> data);

    // The capture: these steps, then the template. By default "Put finger", "Keep finger",
    // "Remove finger", each after a while.
    std::vector<KynCaptureStep> captureSteps;
    std::vector<std::uint8_t> fingerTemplate;
    // How long the module works on every other request before its reply is ready.
    int answerBusyMs = 20;
    // How long it takes to come out of a reset.
    int bootMs = 5;
    // The most bytes one fetch answers.
    std::size_t fetchStep = 16;
    KynFaults faults;

    bool ChannelOpen() const { return channelOpen_; }
    const std::vector<KynUser>& Users() const { return users_; }
    // The code of every message the program sent, in order.
    const std::vector<std::uint32_t>& Requests() const { return requests_; }
    // Every packet the program handed over, in order.
    const std::vector<std::vector<std::uint8_t>>& HostPackets() const { return hostPackets_; }
    // Packets and messages the module could not make sense of.
    int ProtocolErrors() const { return protocolErrors_; }
    // How many times the reset line was released.
    int Resets() const { return resets_; }

  private:
    FrameAnswer OpenChannel(std::span<const std::uint8_t> data);
    FrameAnswer Reset(std::span<const std::uint8_t> data);
    FrameAnswer Store(std::span<const std::uint8_t> data);
    FrameAnswer Fetch(std::span<const std::uint8_t> data);
    FrameAnswer Hand(std::span<const std::uint8_t> data);
    FrameAnswer Waiting() const;

    void TakePacket(std::vector<std::uint8_t> packet);
    void TakeDataPacket(std::span<const std::uint8_t> packet);
    void TakeMessage(std::span<const std::uint8_t> message);
    void NextCaptureStep();
    // Puts a message out in packets after busyMs; the first one at once, each further one
    // once the program has acknowledged the one before.
    void SendMessage(std::span<const std::uint8_t> message, int busyMs);
    void Reply(std::uint32_t request, std::span<const std::uint8_t> fields, int busyMs);
    void Queue(std::vector<std::uint8_t> packet);
    std::uint8_t NextCounter() { return static_cast<std::uint8_t>((counter_++ << 4) & 0xFF); }
    bool Busy() const { return clock_.NowMs() < busyUntil_; }

    Clock& clock_;
    bool channelOpen_ = false;
    bool inReset_ = false;
    bool readyNoticeWaiting_ = false;
    bool muted_ = false;
    std::int64_t busyUntil_ = 0;
    std::vector<std::uint8_t> sendBuffer_;
    std::deque<std::vector<std::uint8_t>> output_;
    // Packets of a message that wait for the program's acknowledgement of the one before.
    std::deque<std::vector<std::uint8_t>> held_;
    std::vector<std::uint8_t> incoming_;
    bool gathering_ = false;
    std::optional<std::size_t> captureStep_;
    std::uint8_t counter_ = 0;
    std::uint32_t nextHandle_ = 0x100;
    std::vector<KynUser> users_;
    std::vector<std::uint32_t> requests_;
    std::vector<std::vector<std::uint8_t>> hostPackets_;
    int protocolErrors_ = 0;
    int resets_ = 0;
};

}  // namespace zt::sim
