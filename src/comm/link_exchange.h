#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/ll_template.h"
#include "comm/tl_template.h"

namespace zt {

// The pause between two link reads that delivered nothing, on a link that cannot wait for
// input itself.
inline constexpr int kLinkPollStepMs = 1;
// The longest a link waits for input before the pump runs again.
inline constexpr int kLinkMaxWaitMs = 20;

// One exchange of a transport over its link: the clock measures its deadlines and the pump
// keeps the window alive while it waits.
struct LinkExchange {
    TAbstractLinkLayer& link;
    Clock& clock;
    Pump& pump;
};

// Purges the link and writes the whole request; a link error is returned.
int SendRequest(const LinkExchange& exchange, std::span<const std::uint8_t> request);

// Waits after a read that delivered nothing (a link read never waits, so a loop would
// otherwise spin): until input arrives, the deadline comes or kLinkMaxWaitMs pass, on a link
// that can wait for input; else for one step of the clock. Lets events through meanwhile.
void AwaitInput(const LinkExchange& exchange, std::int64_t deadline);

// One link read into chunk; delivered is never more than the chunk holds.
int ReadChunk(const LinkExchange& exchange, TransportBuffer& chunk, std::size_t& delivered);

// The time limits of one answer: it has to begin within firstMs, may then fall silent for at
// most gapMs at a time, and has to be complete within totalMs.
struct AnswerTimes {
    int firstMs;
    int gapMs;
    int totalMs;
};

// What a collector made of one chunk of input.
struct ChunkOutcome {
    // Something in the chunk counts as heard, so the answer's gap starts again.
    bool heard = false;
    // The exchange's result once the answer is complete or refused.
    std::optional<int> result;
};

// Reads the link until the collector has its result or one of the answer's times runs out
// (2005 when nothing of an answer came, 2006 when it stopped). A collector offers
// `ChunkOutcome Take(std::span<const std::uint8_t> chunk)` and `bool HasBegun() const`.
template <typename Collector>
int CollectAnswer(const LinkExchange& exchange, const AnswerTimes& times, Collector& collector) {
    const std::int64_t start = exchange.clock.NowMs();
    std::int64_t gap = start + times.firstMs;
    const std::int64_t total = start + times.totalMs;
    TransportBuffer chunk{};
    for (;;) {
        std::size_t delivered = 0;
        const int read = ReadChunk(exchange, chunk, delivered);
        if (read != rc::kOk) {
            return read;
        }
        const std::int64_t now = exchange.clock.NowMs();
        const ChunkOutcome outcome = collector.Take(std::span(chunk).first(delivered));
        if (outcome.result) {
            return *outcome.result;
        }
        if (outcome.heard) {
            gap = now + times.gapMs;
        }
        if (now >= gap) {
            return collector.HasBegun() ? rc::kAnswerIncomplete : rc::kNoAnswer;
        }
        if (now >= total) {
            return rc::kNoAnswer;
        }
        if (delivered == 0) {
            AwaitInput(exchange, std::min(gap, total));
        }
    }
}

}  // namespace zt
