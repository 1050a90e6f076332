/*
 * Implements the device end of the frame wire: readers that rebuild request frames byte by byte
 * and check their CRC, encoders for length and nibble answers, fault shaping, and timed output
 * queues. A request flows from LengthFrameReader or Ps2RequestReader into AnswerRequest.
 * AnswerRequest asks the device and builds a status-plus-data payload for ShapeAnswer, which
 * spends one use of the wire faults, encodes the frame and spoils it. TimedBytes and TimedReports
 * then schedule the result at virtual moments, never letting a later push overtake an earlier one.
 */
#include "sim/frame_wire.h"

#include <algorithm>

#include "model/checksums.h"

namespace zt::sim::wire {

namespace {

// The shortest length byte: it counts itself, the header after the prefix, command and CRC.
std::size_t MinLengthByte(std::size_t headerSize) {
    // E.g. with header 2 (prefix, length), a length byte of 3 covers length, command and CRC with
    // no data. On RS485 the minimum is 4, adding the address.
    return headerSize + 1;
}

std::uint8_t NibbleScanByte(std::uint8_t nibble) {
    // A zero nibble goes out as 0x10 and the others as themselves, so no scan byte is zero and
    // none equals kAnswerMark.
    return nibble == 0 ? 0x10 : nibble;
}

std::uint8_t CrcOf(std::span<const std::uint8_t> bytes, bool bad) {
    const std::uint8_t crc = Crc8(kCrcStart, bytes);
    // XOR with the non-zero 0x5A means a bad CRC always differs from the good one.
    return bad ? static_cast<std::uint8_t>(crc ^ 0x5A) : crc;
}

}  // namespace

LengthFrameReader::LengthFrameReader(std::uint8_t prefix, std::size_t headerSize)
    : prefix_(prefix), headerSize_(headerSize) {}

std::optional<ReceivedFrame> LengthFrameReader::Feed(std::uint8_t byte) {
    // Every byte is dropped until a prefix arrives.
    if (frame_.empty()) {
        if (byte == prefix_) {
            frame_.push_back(byte);
        }
        return std::nullopt;
    }
    frame_.push_back(byte);
    // A length byte too small for the header, command and CRC drops the frame at once.
    if (frame_.size() == 2 && byte < MinLengthByte(headerSize_)) {
        Reset();
        return std::nullopt;
    }
    // The length byte counts every byte after the prefix, so a frame is complete at length + 1
    // bytes. E.g. length 4 with header 2 is prefix, length, command, one data byte, CRC.
    if (frame_.size() < 2 || frame_.size() < std::size_t{frame_[1]} + 1) {
        return std::nullopt;
    }
    std::optional<ReceivedFrame> received;
    // The check runs over everything after the prefix, the received CRC included. A frame built
    // the way EncodeLengthAnswer builds answers checks to 0.
    if (Crc8(kCrcStart, std::span(frame_).subspan(1)) == 0) {
        received = ReceivedFrame{};
        // Only a header longer than two bytes carries an address, in the byte after the length;
        // otherwise the address stays 0.
        received->address = headerSize_ > 2 ? frame_[2] : 0;
        received->command = frame_[headerSize_];
        received->data.assign(frame_.begin() + static_cast<std::ptrdiff_t>(headerSize_ + 1),
                              frame_.end() - 1);
    }
    // The reader resets on both outcomes, so a frame with a bad CRC is dropped whole and the next
    // prefix starts afresh.
    Reset();
    return received;
}

std::optional<ReceivedFrame> Ps2RequestReader::Feed(std::uint8_t byte) {
    // In the notebook form, any byte above 0x0F ends the form and drops the nibbles gathered so
    // far. That byte is then read as an ordinary byte.
    if (notebook_) {
        if (byte <= 0x0F) {
            return FeedNibble(byte);
        }
        notebook_ = false;
        nibbles_.clear();
    }
    // The notebook prefix opens the notebook form only between ordinary frames; inside a frame it
    // is a plain data byte.
    if (plain_.Idle() && byte == kNotebookPrefix) {
        notebook_ = true;
        return std::nullopt;
    }
    return plain_.Feed(byte);
}

std::optional<ReceivedFrame> Ps2RequestReader::FeedNibble(std::uint8_t nibble) {
    nibbles_.push_back(nibble);
    if (nibbles_.size() < 2) {
        return std::nullopt;
    }
    // The first two nibbles, low first, give the length byte: e.g. 0x4 then 0x0 give 4.
    const std::size_t lengthByte = nibbles_[0] | (nibbles_[1] << 4);
    if (lengthByte < MinLengthByte(2)) {
        notebook_ = false;
        nibbles_.clear();
        return std::nullopt;
    }
    // The length byte counts itself, so the frame after the prefix is lengthByte bytes, that is
    // lengthByte * 2 nibbles.
    if (nibbles_.size() < lengthByte * 2) {
        return std::nullopt;
    }
    // The frame without its prefix: length, command, data, CRC.
    std::vector<std::uint8_t> frame;
    for (std::size_t i = 0; i < nibbles_.size(); i += 2) {
        frame.push_back(static_cast<std::uint8_t>(nibbles_[i] | (nibbles_[i + 1] << 4)));
    }
    notebook_ = false;
    nibbles_.clear();
    if (Crc8(kCrcStart, frame) != 0) {
        return std::nullopt;
    }
    // frame[0] is the length and frame[1] the command, and the data runs up to the CRC.
    return ReceivedFrame{0, frame[1], {frame.begin() + 2, frame.end() - 1}};
}

std::vector<std::uint8_t> EncodeLengthAnswer(std::uint8_t prefix,
                                             std::optional<std::uint8_t> address,
                                             std::span<const std::uint8_t> payload, bool badCrc) {
    std::vector<std::uint8_t> frame{prefix};
    // The length counts itself, the optional address, the payload and the CRC. E.g. a status and
    // two data bytes on the bus give 3 + 3 = 6.
    frame.push_back(static_cast<std::uint8_t>(payload.size() + (address ? 3 : 2)));
    if (address) {
        frame.push_back(*address);
    }
    frame.insert(frame.end(), payload.begin(), payload.end());
    // The CRC covers the length, the address and the payload, matching the way LengthFrameReader
    // checks requests.
    frame.push_back(CrcOf(std::span(frame).subspan(1), badCrc));
    return frame;
}

std::vector<std::uint8_t> EncodeNibbleAnswer(std::span<const std::uint8_t> payload, bool badCrc) {
    std::vector<std::uint8_t> answer(payload.begin(), payload.end());
    // Here the CRC covers only the status and data, with no length byte.
    answer.push_back(CrcOf(payload, badCrc));
    std::vector<std::uint8_t> scanBytes{kAnswerMark};
    for (const std::uint8_t byte : answer) {
        // Each byte goes low nibble first: e.g. 0x3A gives 0x0A then 0x03, and 0x00 gives 0x10
        // 0x10.
        scanBytes.push_back(NibbleScanByte(byte & 0x0F));
        scanBytes.push_back(NibbleScanByte(byte >> 4));
    }
    scanBytes.push_back(kAnswerMark);
    return scanBytes;
}

std::optional<OutgoingAnswer> AnswerRequest(FrameDevice& device, const ReceivedFrame& request,
                                            const AnswerEncoder& encode) {
    const std::optional<FrameAnswer> answer = device.Handle(request.command, request.data);
    if (!answer) {
        return std::nullopt;
    }
    // The status leads the payload, so cutPayload of 1 keeps just the status.
    std::vector<std::uint8_t> payload{answer->status};
    payload.insert(payload.end(), answer->data.begin(), answer->data.end());
    return ShapeAnswer(device.wireFaults, request.command, std::move(payload), encode);
}

std::optional<OutgoingAnswer> ShapeAnswer(WireFaults& wireFaults, std::uint8_t command,
                                          std::vector<std::uint8_t> payload,
                                          const AnswerEncoder& encode) {
    // When the faults don't take this command, a default WireFaults with nothing set shapes the
    // answer unspoiled. TakeFor runs exactly once per answer.
    const WireFaults none;
    const WireFaults& faults = wireFaults.TakeFor(command) ? wireFaults : none;
    if (faults.silent) {
        return std::nullopt;
    }
    // The cut comes before encoding, so the length and CRC still fit the shorter payload.
    if (faults.cutPayload) {
        payload.resize(std::min(payload.size(), *faults.cutPayload));
    }
    OutgoingAnswer outgoing;
    outgoing.bytes = encode(payload, faults.badCrc);
    // A foreignAt equal to the frame size appends the byte after the CRC; a larger index inserts
    // nothing.
    if (faults.foreignAt && *faults.foreignAt <= outgoing.bytes.size()) {
        outgoing.bytes.insert(
            outgoing.bytes.begin() + static_cast<std::ptrdiff_t>(*faults.foreignAt),
            faults.foreignByte);
    }
    // stopAfter is applied after the insertion, so it counts the foreign byte but not the
    // preamble.
    if (faults.stopAfter) {
        outgoing.bytes.resize(std::min(outgoing.bytes.size(), *faults.stopAfter));
    }
    outgoing.preamble = faults.preamble;
    outgoing.lateMs = faults.lateMs;
    outgoing.floodMs = faults.floodMs;
    outgoing.floodByte = faults.floodByte;
    return outgoing;
}

void TimedBytes::Push(std::uint8_t byte, std::int64_t at) {
    // Bytes leave in order: none overtakes one queued before it.
    if (!bytes_.empty()) {
        at = std::max(at, bytes_.back().first);
    }
    bytes_.emplace_back(at, byte);
}

std::size_t TimedBytes::Take(std::span<std::uint8_t> buffer, std::int64_t now) {
    std::size_t count = 0;
    // Taking stops at the first byte not yet due; since Push keeps moments non-decreasing, no due
    // byte lies behind it.
    while (count < buffer.size() && !bytes_.empty() && bytes_.front().first <= now) {
        buffer[count++] = bytes_.front().second;
        bytes_.pop_front();
    }
    return count;
}

void TimedBytes::Send(const OutgoingAnswer& answer, std::int64_t now, const AnswerTiming& timing) {
    // All preamble bytes share the start moment, and the frame starts one millisecond later. E.g.
    // with now 10, delayMs 1 and byteTimeMs 0, three bytes go at 11, and a two-millisecond flood
    // at 12 and 13.
    std::int64_t at = now + timing.delayMs + answer.lateMs;
    for (const std::uint8_t byte : answer.preamble) {
        Push(byte, at);
    }
    if (!answer.preamble.empty()) {
        ++at;
    }
    for (const std::uint8_t byte : answer.bytes) {
        Push(byte, at);
        at += timing.byteTimeMs;
    }
    for (int ms = 1; ms <= answer.floodMs; ++ms) {
        Push(answer.floodByte, at + ms);
    }
}

void TimedReports::Push(const Report& report, std::int64_t at) {
    if (!reports_.empty()) {
        // As in TimedBytes::Push, no report overtakes one queued earlier.
        at = std::max(at, reports_.back().first);
    }
    reports_.emplace_back(at, report);
}

bool TimedReports::Take(Report& report, std::int64_t now) {
    // One report comes out per call, the earliest first.
    if (reports_.empty() || reports_.front().first > now) {
        return false;
    }
    report = reports_.front().second;
    reports_.pop_front();
    return true;
}

std::int64_t TimedReports::SendBytes(std::span<const std::uint8_t> bytes, std::int64_t at,
                                     int stepMs) {
    // Each report is due stepMs after the one before, and the returned moment is one step past the
    // last report.
    ForEachReportPayload(bytes, [&](const Report& report) {
        Push(report, at);
        at += stepMs;
    });
    return at;
}

void TimedReports::Send(const OutgoingAnswer& answer, std::int64_t now,
                        const AnswerTiming& timing) {
    std::int64_t at = now + timing.delayMs + answer.lateMs;
    if (!answer.preamble.empty()) {
        // One extra millisecond separates the last preamble report from the answer's first report.
        at = SendBytes(answer.preamble, at, timing.byteTimeMs) + 1;
    }
    at = SendBytes(answer.bytes, at, timing.byteTimeMs);
    Report flood{};
    // A flood sends whole reports filled with floodByte, one per millisecond.
    flood.fill(answer.floodByte);
    for (int ms = 1; ms <= answer.floodMs; ++ms) {
        Push(flood, at + ms);
    }
}

}  // namespace zt::sim::wire
