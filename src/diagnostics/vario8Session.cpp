/*
 * Runs the power-module test's commands through the keyboard's transport layer. Poll decodes the
 * channel states into states_. Switch picks its command from those stored states, so it relies on
 * the last answered poll; before any poll every channel reads as off. Both go through Exchange,
 * which sorts each result into answered, no answer or link failure.
 */
#include "diagnostics/vario8Session.h"

#include <algorithm>
#include <array>

#include "base/errorcodes.h"
#include "comm/pl_template.h"

namespace zt {

bool IsLinkFailure(int result) {
    // Codes from kLinkNotSupported up to, but not including, kTransactNotSupported count as
    // link-layer codes. kTransactNotSupported itself is added by name below.
    const bool linkLayerCode = result >= rc::kLinkNotSupported && result < rc::kTransactNotSupported;
    return linkLayerCode || result == rc::kNoLinkLayer || result == rc::kNoTransport ||
           result == rc::kTransactNotSupported;
}

TVario8Session::TVario8Session(TAbstractProtocolLayer& protocol, std::size_t channels)
    : protocol_(protocol), channels_(std::min(channels, vario8::kMaxChannels)) {}

TVario8Session::Outcome TVario8Session::Poll() {
    if (channels_ == 0) {
        return Outcome::Answered;
    }
    std::uint8_t status = 0;
    std::span<const std::uint8_t> answer;
    const Outcome outcome = Exchange(vario8::kReadChannels, {}, status, answer);
    if (outcome != Outcome::Answered) {
        return outcome;
    }
    const std::optional<vario8::ChannelStates> states =
        status == 0 ? vario8::DecodeChannelStates(answer, channels_) : std::nullopt;
    if (!states) {
        // A refusal, or too few bytes to tell every channel: nothing in it can be trusted.
        return Outcome::NoAnswer;
    }
    states_ = *states;
    return Outcome::Answered;
}

TVario8Session::Outcome TVario8Session::Switch(std::size_t channel) {
    if (channel >= channels_) {
        return Outcome::Answered;
    }
    // The channel goes as one byte counted from 0. channels_ is at most 64, so it always fits.
    const std::array<std::uint8_t, 1> request{static_cast<std::uint8_t>(channel)};
    std::uint8_t status = 0;
    std::span<const std::uint8_t> answer;
    return Exchange(vario8::SwitchCommandFor(states_[channel]), request, status, answer);
}

TVario8Session::Outcome TVario8Session::Exchange(std::uint8_t command,
                                                 std::span<const std::uint8_t> request,
                                                 std::uint8_t& status,
                                                 std::span<const std::uint8_t>& answer) {
    std::copy(request.begin(), request.end(), buffer_.begin());
    std::size_t length = request.size();
    // Goes in as the command and comes back as the answer's status byte; buffer_ carries the
    // request out and the answer back.
    std::uint8_t answered = command;
    const int result = protocol_.TransportLayer != nullptr
                           ? protocol_.TransportLayer->Transact(answered, buffer_, length)
                           : rc::kNoTransport;
    if (result == rc::kOk) {
        status = answered;
        // The length is clamped so the span never reaches past buffer_. The span points into
        // buffer_, so it holds only until the next exchange.
        answer = std::span<const std::uint8_t>(buffer_).first(std::min(length, buffer_.size()));
        return Outcome::Answered;
    }
    if (IsLinkFailure(result)) {
        linkResult_ = result;
        return Outcome::LinkFailed;
    }
    // Any other failure leaves linkResult_ as it was, since the link still stands.
    return Outcome::NoAnswer;
}

}  // namespace zt
