/*
 * Carries PS/2 exchanges for the protocol layer. BuildRequest checks each command's data size and
 * frames it: sealed with a sum and a CRC, bare, or sealed and then split into nibbles. The request
 * goes out through SendRequest, and NibbleCollector rebuilds the fixed-length answer from scan
 * bytes that each carry one nibble. When the command's answer is checked, its closing sum and CRC
 * are verified and dropped; the answer's first byte goes back as command and the rest into the
 * caller's buffer.
 */
#include "comm/gen1/tl_vant.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "comm/gen1/tl_vant_wire.h"

namespace zt {
namespace {

using vant::kNibbleZero;

// A request as it goes to the controller, and how many bytes its answer has.
struct Ps2Request {
    // The framed bytes exactly as written to the link.
    std::vector<std::uint8_t> bytes;
    // The whole answer: the echoed command byte, the data and, when checked, the sum and CRC.
    std::size_t answerLength = 0;
    // The answer closes with a sum and a CRC.
    bool checkedAnswer = false;
};

// The command, its data, and the sum and CRC of both.
std::vector<std::uint8_t> Sealed(std::uint8_t command, std::span<const std::uint8_t> data) {
    // The sum and CRC cover the command byte as well as the data.
    std::vector<std::uint8_t> bytes{command};
    bytes.insert(bytes.end(), data.begin(), data.end());
    const std::uint8_t sum = vant::SumOf(bytes);
    const std::uint8_t crc = vant::CrcOf(bytes);
    bytes.push_back(sum);
    bytes.push_back(crc);
    return bytes;
}

// The command byte, then every byte after it as two bytes 0..15, low nibble first.
std::vector<std::uint8_t> InNibbles(const std::vector<std::uint8_t>& sealed) {
    // The command byte is never split; 0x3C after it becomes 0x0C and then 0x03.
    std::vector<std::uint8_t> bytes{sealed.front()};
    for (std::size_t i = 1; i < sealed.size(); ++i) {
        bytes.push_back(sealed[i] & 0x0F);
        bytes.push_back(static_cast<std::uint8_t>(sealed[i] >> 4));
    }
    return bytes;
}

// No sum and no CRC.
std::vector<std::uint8_t> Bare(std::uint8_t command, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> bytes{command};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::optional<Ps2Request> BuildRequest(std::uint8_t command, std::span<const std::uint8_t> data) {
    using vant::kAddressBytes;
    // Each command accepts only its own data size; any other size, or an unknown command, gives
    // nullopt, which Transact reports as kCommandNotHandled.
    switch (command) {
        case vant::kPs2Read:
            if (data.size() != kAddressBytes) {
                return std::nullopt;
            }
            return Ps2Request{Sealed(command, data), vant::kPs2ReadAnswer, true};
        case vant::kPs2Command:
            if (data.size() != vant::kPs2CommandOperands) {
                return std::nullopt;
            }
            // The generic command goes out bare, but its answer is still checked.
            return Ps2Request{Bare(command, data), vant::kPs2CommandAnswer, true};
        case vant::kPs2Write:
            if (data.size() != kAddressBytes + vant::kPs2WriteStep) {
                return std::nullopt;
            }
            return Ps2Request{Sealed(command, data), vant::kPs2WriteAnswer, false};
        case vant::kPs2WriteNotebook:
            if (data.size() != kAddressBytes + vant::kPs2NotebookWriteStep) {
                return std::nullopt;
            }
            // The notebook write is sealed first and then split, so its sum and CRC travel as
            // nibbles too.
            return Ps2Request{InNibbles(Sealed(command, data)), vant::kPs2WriteAnswer, false};
        case vant::kPs2ReadNotebook:
            if (data.size() != vant::kAddressNibbles) {
                return std::nullopt;
            }
            // The address already arrives as nibbles, so the request goes out bare.
            return Ps2Request{Bare(command, data), vant::kPs2ReadAnswer, true};
        default:
            return std::nullopt;
    }
}

// Collects the answer's nibble scan bytes until it has its bytes; the first byte that can
// carry no nibble ends the exchange.
class NibbleCollector {
  public:
    explicit NibbleCollector(std::span<std::uint8_t> answer) : answer_(answer) {}

    bool HasBegun() const { return nibbles_ > 0; }

    // When the chunk runs out before the answer is full, result is left as it was, so the caller
    // keeps collecting.
    ChunkOutcome Take(std::span<const std::uint8_t> chunk) {
        ChunkOutcome outcome;
        outcome.heard = !chunk.empty();
        for (const std::uint8_t scanByte : chunk) {
            // Only scan bytes 1 to kNibbleZero carry a nibble; any other ends the exchange as
            // kBadAnswer.
            if (scanByte == 0 || scanByte > kNibbleZero) {
                outcome.result = rc::kBadAnswer;
                return outcome;
            }
            const std::uint8_t nibble = scanByte & 0x0F;
            std::uint8_t& target = answer_[nibbles_ / 2];
            // An even count starts a byte with its low nibble, overwriting what was there; an odd
            // count ORs in the high nibble, so 0xC and then 0x3 give 0x3C.
            target = nibbles_ % 2 == 0 ? nibble : static_cast<std::uint8_t>(target | (nibble << 4));
            // Bytes left in the chunk after the last nibble are not examined.
            if (++nibbles_ == answer_.size() * 2) {
                // What follows the answer is the next exchange's to purge.
                outcome.result = rc::kOk;
                return outcome;
            }
        }
        return outcome;
    }

  private:
    std::span<std::uint8_t> answer_;
    std::size_t nibbles_ = 0;
};

// The last two bytes are the sum and the CRC of those before them.
bool ChecksumsFit(std::span<const std::uint8_t> answer) {
    // The answer must hold at least two bytes; only the read and command answers are checked.
    const auto covered = answer.first(answer.size() - 2);
    return answer[answer.size() - 2] == vant::SumOf(covered) &&
           answer[answer.size() - 1] == vant::CrcOf(covered);
}

}  // namespace

// The clock and the pump are held by reference, so they must outlive this layer.
TVANT_PS2_TransportLayer::TVANT_PS2_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                   Pump& pump)
    : TAbstractTransportLayer(link, kName), clock_(clock), pump_(pump) {}

int TVANT_PS2_TransportLayer::Transact(std::uint8_t& command, TransportBuffer& buffer,
                                       std::size_t& length) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    // length is clipped to the buffer, so an oversized length cannot read past it.
    const std::optional<Ps2Request> request =
        BuildRequest(command, std::span(buffer).first(std::min(length, buffer.size())));
    if (!request) {
        return rc::kCommandNotHandled;
    }
    const LinkExchange exchange{*LinkLayer, clock_, pump_};
    const int sent = SendRequest(exchange, request->bytes);
    if (sent != rc::kOk) {
        return sent;
    }
    // Sized for a read answer, the longest the code expects, so no answerLength set in
    // BuildRequest may exceed it.
    std::array<std::uint8_t, vant::kPs2ReadAnswer> bytes{};
    const auto answer = std::span(bytes).first(request->answerLength);
    NibbleCollector collector(answer);
    const int received = vant::CollectFixedAnswer(exchange, collector);
    if (received != rc::kOk) {
        return received;
    }
    // For a read, which the protocol layer expects to carry ten data bytes, the answer is thirteen
    // bytes: the echo, the ten, the sum and the CRC.
    std::size_t kept = answer.size();
    if (request->checkedAnswer) {
        if (!ChecksumsFit(answer)) {
            return rc::kBadAnswer;
        }
        kept -= 2;
    }
    // The caller learns the echoed command byte here and compares it with the one it sent.
    command = answer[0];
    length = kept - 1;
    // The data overwrites the request bytes that the buffer held.
    std::copy_n(answer.begin() + 1, length, buffer.begin());
    return rc::kOk;
}

}  // namespace zt
