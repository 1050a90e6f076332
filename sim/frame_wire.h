#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "sim/frame_device.h"
#include "sim/sim_endpoint.h"

// The device's end of the frame wire: how a device reads request frames and puts its answer
// frames on a byte stream or into reports, in virtual time. Written from the device's point
// of view, apart from the program's own frame code, so that each side checks the other.
namespace zt::sim::wire {

inline constexpr std::uint8_t kFramePrefix = 0xE2;
inline constexpr std::uint8_t kDisplayPrefix = 0x05;
inline constexpr std::uint8_t kBusRequestPrefix = 0xE3;
inline constexpr std::uint8_t kBusAnswerPrefix = 0xE4;
inline constexpr std::uint8_t kNotebookPrefix = 0xE3;
inline constexpr std::uint8_t kAnswerMark = 0x11;
inline constexpr std::uint8_t kCrcStart = 0xFF;

// A request frame that arrived whole and with a good CRC.
struct ReceivedFrame {
    std::uint8_t address = 0;  // RS485 only
    std::uint8_t command = 0;
    std::vector<std::uint8_t> data;
};

// Reads request frames with a prefix and a length byte byte by byte (USB, RS232, RS485 and
// the ordinary PS/2 form); bytes outside a frame and frames with a bad CRC are dropped.
class LengthFrameReader {
  public:
    // headerSize: bytes before the command (prefix, length and, on RS485, the address).
    LengthFrameReader(std::uint8_t prefix, std::size_t headerSize);

    std::optional<ReceivedFrame> Feed(std::uint8_t byte);
    // No frame has begun.
    bool Idle() const { return frame_.empty(); }
    void Reset() { frame_.clear(); }

  private:
    std::uint8_t prefix_;
    std::size_t headerSize_;
    std::vector<std::uint8_t> frame_;
};

// Reads PS/2 requests in both forms: the ordinary frame, and the notebook form (its own
// prefix, then every frame byte as two nibbles, low first).
class Ps2RequestReader {
  public:
    std::optional<ReceivedFrame> Feed(std::uint8_t byte);

  private:
    std::optional<ReceivedFrame> FeedNibble(std::uint8_t nibble);

    LengthFrameReader plain_{kFramePrefix, 2};
    bool notebook_ = false;
    std::vector<std::uint8_t> nibbles_;
};

// prefix, length, [address], status and data, CRC over everything after the prefix.
std::vector<std::uint8_t> EncodeLengthAnswer(std::uint8_t prefix,
                                             std::optional<std::uint8_t> address,
                                             std::span<const std::uint8_t> payload, bool badCrc);
// The PS/2 answer: the mark, status, data and their CRC as nibble scan bytes, the mark.
std::vector<std::uint8_t> EncodeNibbleAnswer(std::span<const std::uint8_t> payload, bool badCrc);

// Turns an answer payload (status and data) into the frame of one framing.
using AnswerEncoder =
    std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t> payload, bool badCrc)>;

// An answer on its way out, with the device's wire faults applied.
struct OutgoingAnswer {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> preamble;
    int lateMs = 0;
    int floodMs = 0;
    std::uint8_t floodByte = 0;
};

// Hands the request to the device and shapes its answer; nullopt when nothing goes out.
std::optional<OutgoingAnswer> AnswerRequest(FrameDevice& device, const ReceivedFrame& request,
                                            const AnswerEncoder& encode);

// Shapes the answer payload (status and data) to a command on its way out: encodes it and
// spoils it as the faults say when they take this command; nullopt when it never leaves the
// device.
std::optional<OutgoingAnswer> ShapeAnswer(WireFaults& faults, std::uint8_t command,
                                          std::vector<std::uint8_t> payload,
                                          const AnswerEncoder& encode);

// When a device's bytes go out after a request.
struct AnswerTiming {
    int delayMs = 1;     // from the request to the first answer byte
    int byteTimeMs = 0;  // between two bytes (USB: two reports)
};

// Bytes a device has sent, each available from its virtual moment on, in order.
class TimedBytes {
  public:
    void Push(std::uint8_t byte, std::int64_t at);
    std::size_t Take(std::span<std::uint8_t> buffer, std::int64_t now);
    std::int64_t NextAt() const { return bytes_.empty() ? -1 : bytes_.front().first; }
    // Puts an answer on the wire, starting at `now` plus the answer's delays.
    void Send(const OutgoingAnswer& answer, std::int64_t now, const AnswerTiming& timing);

  private:
    std::deque<std::pair<std::int64_t, std::uint8_t>> bytes_;
};

// Input reports a device has sent, in order.
class TimedReports {
  public:
    using Report = std::array<std::uint8_t, ReportEndpoint::kPayloadSize>;

    void Push(const Report& report, std::int64_t at);
    bool Take(Report& report, std::int64_t now);
    std::int64_t NextAt() const { return reports_.empty() ? -1 : reports_.front().first; }
    // As TimedBytes::Send: the bytes go out 8 to a report, the last one padded with zeros.
    void Send(const OutgoingAnswer& answer, std::int64_t now, const AnswerTiming& timing);

  private:
    std::int64_t SendBytes(std::span<const std::uint8_t> bytes, std::int64_t at, int stepMs);

    std::deque<std::pair<std::int64_t, Report>> reports_;
};

}  // namespace zt::sim::wire
