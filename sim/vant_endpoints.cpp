/*
 * Turns the program's bytes into requests for a VantDevice on two wires and encodes the device's
 * answers. Each endpoint's Feed gathers bytes in request_, starting over after a gap longer than
 * kParserResetMs; when the command's fixed length is reached, Handle checks any sum or CRC, calls
 * the device's Receive and the matching action, and Answer encodes the payload and hands it to
 * wire::ShapeAnswer before queuing it in output_ with the endpoint's timing. The PS/2 side sends
 * every byte as two nibble scan bytes; the RS232 side frames with 0xA4. DeviceSent drains output_,
 * and on RS232 first lets a pending line-speed change take effect.
 */
#include "sim/vant_endpoints.h"

#include <algorithm>

#include "model/checksums.h"

namespace zt::sim {
namespace {

enum Ps2Command : std::uint8_t {
    kRead = 0xE2,
    kCommand = 0xE3,
    kWrite = 0xE4,
    kWriteNibbles = 0xE5,
    kReadNibbles = 0xE6,
    kEnterProgramming = 0xF5,
    kLeaveProgramming = 0xFF,
};
constexpr std::uint8_t kCommandMark = 0xA4;
// This second operand only identifies; any other one also becomes the delay code.
constexpr std::uint8_t kIdentifyOperand = 0xAA;
constexpr std::size_t kReadBytes = 8;
constexpr std::size_t kWriteBytes = 16;
// A nibble write carries half a plain write's bytes, since each byte costs two on the wire.
constexpr std::size_t kNibbleWriteBytes = 8;
constexpr std::size_t kIdentifyData = 5;

enum Rs232Command : std::uint8_t {
    kUnusedA = 2,
    kUnusedB = 3,
    kLeave = 5,
    kIdentify = 6,
    kWriteBlock = 7,
    kReadBlock = 8,
    kSetBaud = 13,
};
constexpr std::size_t kBlock = 16;
// The whole payload of any RS232 answer that has nothing else to return.
constexpr std::uint8_t kDone = 0x00;

// Sums and CRCs of the first generation start from 0; a spoiled CRC is off by these bits.
constexpr std::uint8_t kChecksumStart = 0x00;
constexpr std::uint8_t kSpoiled = 0x5A;

// A spoiled CRC is XORed with kSpoiled, so the host sees a wrong CRC after correct bytes.
std::uint8_t CrcOf(std::span<const std::uint8_t> bytes, bool spoiled = false) {
    const std::uint8_t crc = Crc8(kChecksumStart, bytes);
    return spoiled ? static_cast<std::uint8_t>(crc ^ kSpoiled) : crc;
}

// The last two bytes are the sum and the CRC of those before them.
bool SealIsGood(std::span<const std::uint8_t> sealed) {
    // Callers pass whole fixed-length requests, so at least the two check bytes are there; the
    // command byte is among the covered bytes.
    const auto covered = sealed.first(sealed.size() - 2);
    return sealed[sealed.size() - 2] == SumByte(kChecksumStart, covered) &&
           sealed[sealed.size() - 1] == CrcOf(covered);
}

std::uint16_t Word(std::span<const std::uint8_t> bytes) {
    // Little-endian: bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// Nibbles, the low one of each byte first, back into bytes.
std::vector<std::uint8_t> FromNibbles(std::span<const std::uint8_t> nibbles) {
    std::vector<std::uint8_t> bytes;
    // An odd trailing nibble is dropped; nibbles 0x04, 0x03 give 0x34.
    for (std::size_t i = 0; i + 1 < nibbles.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(nibbles[i] | (nibbles[i + 1] << 4)));
    }
    return bytes;
}

std::uint8_t NibbleScanByte(std::uint8_t nibble) {
    return nibble == 0 ? 0x10 : nibble;
}

}  // namespace

// --- PS/2 ---

VantPs2Endpoint::VantPs2Endpoint(VantDevice& device) : device_(device) {}

// Counts leave out the command byte. A write is address 2, data 16, sum and CRC 2, so 20; a nibble
// write is the same fields for 8 data bytes, 12, doubled to 24 nibbles; a nibble read is 4
// nibbles, the two address bytes.
std::size_t VantPs2Endpoint::RequestLength(std::uint8_t command) {
    switch (command) {
        case kRead:
            return 4;  // address, sum, CRC
        case kCommand:
            return 2;  // two operands
        case kWrite:
            return 2 + kWriteBytes + 2;
        case kWriteNibbles:
            return 2 * (2 + kNibbleWriteBytes + 2);
        case kReadNibbles:
            return 4;  // the address in nibbles
        default:
            return 0;
    }
}

void VantPs2Endpoint::HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
    for (const std::uint8_t byte : bytes) {
        Feed(byte, nowMs);
    }
}

void VantPs2Endpoint::Feed(std::uint8_t byte, std::int64_t now) {
    // After a gap over kParserResetMs the partial request is dropped and this byte is judged as
    // the start of a new one.
    if (!request_.empty() && now - lastByteAt_ > kParserResetMs) {
        request_.clear();
    }
    lastByteAt_ = now;
    if (request_.empty()) {
        // Mode bytes are whole requests that never enter request_, but only between requests;
        // inside a plain request they are taken as data.
        if (byte == kEnterProgramming || byte == kLeaveProgramming) {
            const bool answers = device_.Receive(byte, {});
            // The mode changes even when the device is silent; only the acknowledgement is
            // withheld.
            byte == kEnterProgramming ? device_.EnterProgramming() : device_.LeaveProgramming();
            if (answers && acknowledgeModeBytes) {
                output_.Push(kAck, now);
            }
        } else if (RequestLength(byte) != 0) {
            request_.push_back(byte);
        }
        return;
    }
    const bool nibbles = request_[0] == kWriteNibbles || request_[0] == kReadNibbles;
    // Example: 0xF5 in the middle of a nibble read drops the partial request, and the recursive
    // call then enters programming mode.
    if (nibbles && byte > 0x0F) {
        // Not a nibble: the request was not what it seemed; the byte may start another.
        request_.clear();
        Feed(byte, now);
        return;
    }
    request_.push_back(byte);
    // Clearing right after Handle readies the parser for the next command byte.
    if (request_.size() == 1 + RequestLength(request_[0])) {
        Handle(now);
        request_.clear();
    }
}

void VantPs2Endpoint::Handle(std::int64_t now) {
    const std::uint8_t command = request_[0];
    const auto body = std::span<const std::uint8_t>(request_).subspan(1);
    switch (command) {
        case kRead:
            // A bad seal gets neither Receive nor an answer; nibble reads carry no seal and are
            // answered unchecked.
            if (SealIsGood(request_)) {
                AnswerRead(command, Word(body), now);
            }
            return;
        case kReadNibbles: {
            const std::vector<std::uint8_t> address = FromNibbles(body);
            AnswerRead(command, Word(address), now);
            return;
        }
        case kCommand:
            // 0xE3 with another first operand is not meant for this device.
            if (body[0] == kCommandMark) {
                AnswerCommand(now);
            }
            return;
        case kWrite:
            if (SealIsGood(request_)) {
                AnswerWrite(command, Word(body), body.subspan(2, kWriteBytes), now);
            }
            return;
        case kWriteNibbles: {
            // The seal of a nibble write covers the command byte, so it is put before the decoded
            // address, 8 data bytes, sum and CRC.
            std::vector<std::uint8_t> sealed{command};
            const std::vector<std::uint8_t> bytes = FromNibbles(body);
            sealed.insert(sealed.end(), bytes.begin(), bytes.end());
            if (SealIsGood(sealed)) {
                AnswerWrite(command, Word(bytes),
                            std::span<const std::uint8_t>(bytes).subspan(2, kNibbleWriteBytes),
                            now);
            }
            return;
        }
        default:
            return;
    }
}

void VantPs2Endpoint::AnswerRead(std::uint8_t command, std::uint16_t address, std::int64_t now) {
    const std::uint8_t addressBytes[] = {static_cast<std::uint8_t>(address),
                                         static_cast<std::uint8_t>(address >> 8)};
    // Receive gets only the decoded address, so Requests() shows what the device understood rather
    // than the wire bytes.
    if (!device_.Receive(command, addressBytes)) {
        return;
    }
    // Status, two bytes that repeat the address, the eight memory bytes.
    std::vector<std::uint8_t> payload(1 + 2 + kReadBytes, 0);
    // A refused read keeps the full 11-byte length, status 0xFE and zeros, so the host still finds
    // where the answer ends.
    payload[0] = kRefused;
    if (!device_.Refuses(command)) {
        payload[0] = command;
        payload[1] = addressBytes[0];
        payload[2] = addressBytes[1];
        const std::vector<std::uint8_t> memory = device_.Read(address, kReadBytes);
        std::copy(memory.begin(), memory.end(), payload.begin() + 3);
    }
    Answer(command, std::move(payload), true, now);
}

void VantPs2Endpoint::AnswerCommand(std::int64_t now) {
    // request_ holds 0xE3, the mark and then this operand.
    const std::uint8_t operand = request_[2];
    const bool answers = device_.Receive(kCommand, std::span(request_).subspan(1));
    // A refused command still counts in Receive but sets no delay code, and its answer keeps the
    // identify record's length.
    if (device_.Refuses(kCommand)) {
        if (answers) {
            Answer(kCommand, std::vector<std::uint8_t>(1 + kIdentifyData, 0), true, now);
        }
        return;
    }
    // The delay code is set even when the device is silent.
    if (operand != kIdentifyOperand) {
        device_.SetDelayCode(operand);
    }
    if (!answers) {
        return;
    }
    // Every command answers with the identify record: a byte of no meaning, the device code,
    // the type-and-size byte and the type's low byte.
    const VantIdentity& identity = device_.Identity();
    // Six bytes: the command, a zero, device code low then high, type-and-size and type low,
    // followed by sum and CRC.
    Answer(kCommand,
           {kCommand, 0, static_cast<std::uint8_t>(identity.deviceCode),
            static_cast<std::uint8_t>(identity.deviceCode >> 8), TypeAndSizeByteOf(identity),
            identity.typeLow},
           true, now);
}

void VantPs2Endpoint::AnswerWrite(std::uint8_t command, std::uint16_t address,
                                  std::span<const std::uint8_t> bytes, std::int64_t now) {
    std::vector<std::uint8_t> data{static_cast<std::uint8_t>(address),
                                   static_cast<std::uint8_t>(address >> 8)};
    data.insert(data.end(), bytes.begin(), bytes.end());
    const bool answers = device_.Receive(command, data);
    // Memory changes only in programming mode and when the command is not refused; otherwise the
    // status is 0xFE.
    const bool takes = device_.InProgrammingMode() && !device_.Refuses(command);
    if (takes) {
        device_.Write(address, bytes);
    }
    if (answers) {
        // Write answers are a single status byte without sum or CRC.
        Answer(command, {takes ? command : kRefused}, false, now);
    }
}

void VantPs2Endpoint::Answer(std::uint8_t command, std::vector<std::uint8_t> payload,
                             bool withChecksums, std::int64_t now) {
    // The encoder appends sum and CRC when asked, spoiling the CRC when badCrc is set, then splits
    // every byte, checks included, into two scan bytes: an 11-byte read payload becomes 26 scan
    // bytes.
    const auto encode = [withChecksums](std::span<const std::uint8_t> bytes, bool badCrc) {
        std::vector<std::uint8_t> answer(bytes.begin(), bytes.end());
        if (withChecksums) {
            answer.push_back(SumByte(kChecksumStart, bytes));
            answer.push_back(CrcOf(bytes, badCrc));
        }
        std::vector<std::uint8_t> scanBytes;
        for (const std::uint8_t byte : answer) {
            scanBytes.push_back(NibbleScanByte(byte & 0x0F));
            scanBytes.push_back(NibbleScanByte(byte >> 4));
        }
        return scanBytes;
    };
    // When ShapeAnswer yields nothing, nothing is queued.
    if (const auto outgoing = wire::ShapeAnswer(wireFaults, command, std::move(payload), encode)) {
        output_.Send(*outgoing, now, timing);
    }
}

std::size_t VantPs2Endpoint::DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) {
    return output_.Take(buffer, nowMs);
}

// --- RS232 ---

VantRs232Endpoint::VantRs232Endpoint(VantDevice& device) : device_(device) {}

void VantRs232Endpoint::HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
    for (const std::uint8_t byte : bytes) {
        Feed(byte, nowMs);
    }
}

void VantRs232Endpoint::Feed(std::uint8_t byte, std::int64_t now) {
    if (!request_.empty() && now - lastByteAt_ > kParserResetMs) {
        request_.clear();
    }
    lastByteAt_ = now;
    if (request_.empty()) {
        // Bytes before an 0xA4 are skipped, so a frame starts only with the prefix.
        if (byte == kPrefix) {
            request_.push_back(byte);
        }
        return;
    }
    // The second byte sets expected_, the bytes after the command; an unknown command drops the
    // frame at once.
    if (request_.size() == 1) {
        switch (byte) {
            case kUnusedA:
            case kUnusedB:
            case kLeave:
            case kIdentify:
                expected_ = 0;
                break;
            case kWriteBlock:
                expected_ = 2 + kBlock + 1;  // address, the block, CRC
                break;
            case kReadBlock:
                expected_ = 2 + 1;  // address, CRC
                break;
            case kSetBaud:
                expected_ = 1 + 1;  // divisor, CRC
                break;
            default:
                request_.clear();
                return;
        }
    }
    request_.push_back(byte);
    // Example: a block read is 0xA4, 8, two address bytes and a CRC, 2 + 3 = 5 bytes.
    if (request_.size() == 2 + expected_) {
        Handle(now);
        request_.clear();
    }
}

void VantRs232Endpoint::Handle(std::int64_t now) {
    const std::uint8_t command = request_[1];
    auto data = std::span<const std::uint8_t>(request_).subspan(2);
    // Commands 2, 3, 5 and 6 carry no CRC.
    if (command == kWriteBlock || command == kReadBlock || command == kSetBaud) {
        // The CRC covers the command and its data.
        const auto covered =
            std::span<const std::uint8_t>(request_).subspan(1, request_.size() - 2);
        // A bad CRC drops the frame without Receive or answer.
        if (CrcOf(covered) != request_.back()) {
            return;
        }
        // The CRC is cut off so the device sees only the operands.
        data = data.first(data.size() - 1);
    }
    const bool answers = device_.Receive(command, data);
    if (device_.Refuses(command)) {
        if (answers) {
            Answer(command, {kRefused}, false, now);
        }
        return;
    }
    // Commands with nothing to report answer the single byte 0x00; commands 2 and 3 do nothing
    // else.
    std::vector<std::uint8_t> payload{kDone};
    bool withCrc = false;
    switch (command) {
        case kIdentify: {
            const VantIdentity& identity = device_.Identity();
            // Type low comes before type-and-size here, the reverse of the PS/2 record, and a zero
            // ends it.
            payload = {static_cast<std::uint8_t>(identity.deviceCode),
                       static_cast<std::uint8_t>(identity.deviceCode >> 8), identity.typeLow,
                       TypeAndSizeByteOf(identity), 0};
            break;
        }
        case kWriteBlock:
            // Taken regardless of programming mode; the 16 data bytes follow the address.
            device_.Write(Word(data), data.subspan(2));
            break;
        case kReadBlock:
            // Sixteen bytes, 0xFF past memory; this is the only RS232 answer with a CRC.
            payload = device_.Read(Word(data), kBlock);
            withCrc = true;
            break;
        case kLeave:
            // Command 5 is answered at the old speed; DeviceSent takes the new one up after that
            // answer has gone.
            device_.LeaveProgramming();
            break;
        case kSetBaud:
            // Only stored here; LeaveProgramming decides whether the divisor is known.
            device_.SetBaudDivisor(data[0]);
            break;
        default:
            break;
    }
    if (answers) {
        Answer(command, std::move(payload), withCrc, now);
    }
}

void VantRs232Endpoint::Answer(std::uint8_t command, std::vector<std::uint8_t> payload,
                               bool withCrc, std::int64_t now) {
    const auto encode = [withCrc](std::span<const std::uint8_t> bytes, bool badCrc) {
        // The CRC covers the payload only, not the prefix.
        std::vector<std::uint8_t> answer{kPrefix};
        answer.insert(answer.end(), bytes.begin(), bytes.end());
        if (withCrc) {
            answer.push_back(CrcOf(bytes, badCrc));
        }
        return answer;
    };
    if (const auto outgoing = wire::ShapeAnswer(wireFaults, command, std::move(payload), encode)) {
        output_.Send(*outgoing, now, timing);
    }
}

std::size_t VantRs232Endpoint::DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) {
    // A new line speed counts once the answer that preceded it has left the device and
    // crossed the line at the old one.
    if (output_.NextAt() < 0) {
        device_.TakeBaudChange();
    }
    return output_.Take(buffer, nowMs);
}

}  // namespace zt::sim
