/*
 * Provides the link steps an exchange is built from: purging and writing a request, waiting
 * between empty reads while the pump runs, and one bounded read.
 */
#include "comm/link_exchange.h"

namespace zt {

int SendRequest(const LinkExchange& exchange, std::span<const std::uint8_t> request) {
    const int purged = exchange.link.Purge();
    if (purged != rc::kOk) {
        return purged;
    }
    return exchange.link.Write(request);
}

void AwaitInput(const LinkExchange& exchange, std::int64_t deadline) {
    const std::int64_t left = deadline - exchange.clock.NowMs();
    // The wait is at least 1 ms, even after the deadline has passed, and at most 20 ms. For
    // example, 7 ms left gives a 7 ms wait.
    const int waitMs = static_cast<int>(std::clamp<std::int64_t>(left, 1, kLinkMaxWaitMs));
    if (exchange.link.WaitForInput(waitMs) != rc::kOk) {
        exchange.clock.SleepMs(kLinkPollStepMs);
    }
    exchange.pump.ProcessEvents();
}

int ReadChunk(const LinkExchange& exchange, TransportBuffer& chunk, std::size_t& delivered) {
    delivered = 0;
    const int result = exchange.link.Read(chunk, delivered);
    delivered = std::min(delivered, chunk.size());
    return result;
}

}  // namespace zt
