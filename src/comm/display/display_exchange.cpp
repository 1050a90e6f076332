/*
 * Carries display commands, each as one transaction of the frame transport. Transact copies the
 * data into a transport buffer and passes the command in the status byte. The transport overwrites
 * that byte, and Transact copies back as many bytes as the transport reports. Send discards the
 * answer, Ask demands an exact length and AskUpTo a maximum; each reports a mismatch as a device
 * error. Pauses sleep in steps of at most 50 ms and let the pump's events through after each step.
 */
#include "comm/display/display_exchange.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/tl_template.h"

namespace zt {
namespace {

// How long a pause goes without letting events through.
constexpr int kPumpStepMs = 50;

}  // namespace

// For example, ms = 120 sleeps 50, 50 and 20 ms, processing events three times; zero or a negative
// ms returns at once without processing events.
void PauseWithEvents(Clock& clock, Pump& pump, int ms) {
    while (ms > 0) {
        const int step = std::min(ms, kPumpStepMs);
        clock.SleepMs(step);
        pump.ProcessEvents();
        ms -= step;
    }
}

int TDisplayExchange::Transact(std::uint8_t command, std::span<const std::uint8_t> data,
                               std::vector<std::uint8_t>& answer) {
    if (transport_ == nullptr) {
        return rc::kNoTransport;
    }
    // Data that would not fit the transport buffer is refused before anything goes onto the link.
    if (data.size() > kTransportBufferSize) {
        return rc::kCommandNotHandled;
    }
    // The buffer starts zeroed, so bytes past data.size() go out as zero if the transport sends
    // them.
    TransportBuffer buffer{};
    std::copy(data.begin(), data.end(), buffer.begin());
    std::size_t length = data.size();
    // The transport hands the answer's status back in place of the command; nobody reads it.
    std::uint8_t status = command;
    // length goes in as the data size and comes back as the size of the answer's data.
    const int result = transport_->Transact(status, buffer, length);
    if (result != rc::kOk) {
        return result;
    }
    // The min keeps a reported length larger than the buffer from reading past its end.
    answer.assign(buffer.begin(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(std::min(length, buffer.size())));
    return rc::kOk;
}

int TDisplayExchange::Send(std::uint8_t command, std::span<const std::uint8_t> data) {
    // What a display answers to a command that only gives it something is not examined.
    std::vector<std::uint8_t> answer;
    return Transact(command, data, answer);
}

int TDisplayExchange::Ask(std::uint8_t command, std::span<const std::uint8_t> data,
                          std::span<std::uint8_t> answer) {
    std::vector<std::uint8_t> received;
    const int result = Transact(command, data, received);
    if (result != rc::kOk) {
        return result;
    }
    // For example, asking for the two saver bytes and getting one gives kDeviceError, and answer
    // is left untouched.
    if (received.size() != answer.size()) {
        return rc::kDeviceError;
    }
    std::copy(received.begin(), received.end(), answer.begin());
    return rc::kOk;
}

int TDisplayExchange::AskUpTo(std::uint8_t command, std::size_t maxSize,
                              std::vector<std::uint8_t>& answer) {
    // These questions carry no data; an overlong answer is cleared so the caller never gets it.
    const int result = Transact(command, {}, answer);
    if (result == rc::kOk && answer.size() > maxSize) {
        answer.clear();
        return rc::kDeviceError;
    }
    return result;
}

void TDisplayExchange::Pause(int ms) {
    PauseWithEvents(clock_, pump_, ms);
}

}  // namespace zt
