/*
 * Sends a module's tunnel commands as raw transactions of the keyboard's protocol. It also times
 * waits for a module with a renewable quiet period capped by a fixed overall end.
 */
#include "comm/tunnel/module_tunnel.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/pl_template.h"

namespace zt {

int TunnelCommand(TAbstractProtocolLayer& protocol, std::uint8_t command,
                  std::span<const std::uint8_t> data, std::vector<std::uint8_t>* answer) {
    TransportBuffer buffer{};
    if (data.size() > buffer.size()) {
        return rc::kNotSupported;
    }
    std::copy(data.begin(), data.end(), buffer.begin());
    std::size_t length = data.size();
    // The command byte goes out as the transaction's status byte, and the status that comes back
    // is not read.
    std::uint8_t status = command;
    const int result = protocol.RawTransact(status, buffer, length);
    if (result != rc::kOk) {
        return result;
    }
    if (answer != nullptr) {
        // The length is clamped to the buffer, so a reported length beyond the frame never reads
        // past it.
        const std::size_t delivered = std::min(length, buffer.size());
        answer->assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(delivered));
    }
    return rc::kOk;
}

ModuleWait::ModuleWait(Clock& clock, int quietMs, int limitMs)
    : clock_(clock),
      quietMs_(quietMs),
      quietEnd_(clock.NowMs() + quietMs),
      limitEnd_(clock.NowMs() + limitMs) {}

void ModuleWait::Renew() {
    // The quiet end is capped at the limit: with 50 ms of quiet and 30 ms left, the quiet end
    // becomes the limit end.
    quietEnd_ = std::min(clock_.NowMs() + quietMs_, limitEnd_);
}

bool ModuleWait::Over() const {
    const std::int64_t now = clock_.NowMs();
    return now >= quietEnd_ || now >= limitEnd_;
}

}  // namespace zt
