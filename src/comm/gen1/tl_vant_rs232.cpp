/*
 * Sends one first-generation RS232 command and collects its fixed-length answer. Transact looks up
 * the answer length, frames the request with BuildRequest, purges the link and writes the request
 * through SendRequest. A PrefixedCollector then fills a stack buffer from the first 0xA4 on, under
 * CollectFixedAnswer's time limits. A read answer has its trailing CRC checked and dropped. The
 * bytes after the prefix go back in the caller's buffer, with the command set to 0.
 */
#include "comm/gen1/tl_vant_rs232.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "base/errorcodes.h"
#include "comm/gen1/tl_vant_wire.h"

namespace zt {
namespace {

// Commands that the first generation knows but this system never sends; their frames carry
// whatever data the caller gives and no CRC.
constexpr std::uint8_t kUnusedCommandA = 2;
constexpr std::uint8_t kUnusedCommandB = 3;

// The length of the answer to the command, the prefix included; none for a command outside
// the set.
std::optional<std::size_t> AnswerLengthOf(std::uint8_t command) {
    // The length counts the prefix. For example, a read answer is 18 bytes: the 0xA4, 16 memory
    // bytes and the CRC that Transact strips.
    switch (command) {
        case kUnusedCommandA:
        case kUnusedCommandB:
        case vant::kRs232Leave:
        case vant::kRs232Write:
        case vant::kRs232SetBaud:
            return vant::kRs232StatusAnswer;
        case vant::kRs232Identify:
            return vant::kRs232IdentifyAnswer;
        case vant::kRs232Read:
            return vant::kRs232ReadAnswer;
        default:
            return std::nullopt;
    }
}

bool CarriesCrc(std::uint8_t command) {
    return command == vant::kRs232Write || command == vant::kRs232Read ||
           command == vant::kRs232SetBaud;
}

std::vector<std::uint8_t> BuildRequest(std::uint8_t command, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> request{vant::kRs232Prefix, command};
    request.insert(request.end(), data.begin(), data.end());
    if (CarriesCrc(command)) {
        // subspan(1) skips the prefix, so the CRC covers only the command and its data. A write
        // with 16 data bytes therefore goes out as 1 + 1 + 16 + 1 = 19 bytes.
        request.push_back(vant::CrcOf(std::span(request).subspan(1)));
    }
    return request;
}

// Collects the answer from its prefix on until it is complete.
class PrefixedCollector {
  public:
    explicit PrefixedCollector(std::span<std::uint8_t> answer) : answer_(answer) {}

    bool HasBegun() const { return received_ > 0; }

    ChunkOutcome Take(std::span<const std::uint8_t> chunk) {
        ChunkOutcome outcome;
        // Any non-empty chunk counts as heard, even one made only of skipped bytes before the
        // prefix, so such noise also restarts the gap.
        outcome.heard = !chunk.empty();
        for (const std::uint8_t byte : chunk) {
            // Only the first prefix is searched for. Once received_ is above zero, a later 0xA4 is
            // stored as an ordinary answer byte.
            if (received_ == 0 && byte != vant::kRs232Prefix) {
                continue;
            }
            answer_[received_++] = byte;
            // When the answer is full, any remaining bytes of the chunk are ignored, and returning
            // a result ends CollectAnswer.
            if (received_ == answer_.size()) {
                outcome.result = rc::kOk;
                return outcome;
            }
        }
        return outcome;
    }

  private:
    std::span<std::uint8_t> answer_;
    std::size_t received_ = 0;
};

}  // namespace

TVANT_RS232_TransportLayer::TVANT_RS232_TransportLayer(TAbstractLinkLayer* link, Clock& clock,
                                                       Pump& pump)
    : TAbstractTransportLayer(link, kName), clock_(clock), pump_(pump) {}

int TVANT_RS232_TransportLayer::Transact(std::uint8_t& command, TransportBuffer& buffer,
                                         std::size_t& length) {
    if (LinkLayer == nullptr) {
        return rc::kNoLinkLayer;
    }
    const std::optional<std::size_t> answerLength = AnswerLengthOf(command);
    if (!answerLength) {
        return rc::kCommandNotHandled;
    }
    const LinkExchange exchange{*LinkLayer, clock_, pump_};
    const int sent = SendRequest(
        exchange, BuildRequest(command, std::span(buffer).first(std::min(length, buffer.size()))));
    if (sent != rc::kOk) {
        return sent;
    }
    // The array is sized for the longest answer (18 bytes) and narrowed to this command's length,
    // so one buffer serves every command.
    std::array<std::uint8_t, vant::kRs232ReadAnswer> bytes{};
    const auto answer = std::span(bytes).first(*answerLength);
    PrefixedCollector collector(answer);
    const int received = vant::CollectFixedAnswer(exchange, collector);
    if (received != rc::kOk) {
        return received;
    }
    auto data = answer.subspan(1);
    if (command == vant::kRs232Read) {
        // For an 18-byte read answer, data holds 17 bytes: memory is the first 16 and data.back()
        // is the CRC.
        const auto memory = data.first(data.size() - 1);
        if (vant::CrcOf(memory) != data.back()) {
            return rc::kBadAnswer;
        }
        data = memory;
    }
    // The caller gets the answer without its prefix. A 2-byte status answer yields length 1 and an
    // identify answer yields 5.
    command = 0;
    length = data.size();
    std::copy(data.begin(), data.end(), buffer.begin());
    return rc::kOk;
}

}  // namespace zt
