#include "comm/tl_zept_exchange.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/ll_template.h"
#include "comm/tl_zept_frames.h"

namespace zt::zept {

namespace {

// The bytes of one answer frame as they arrive; no answer is longer.
using AnswerBytes = std::array<std::uint8_t, kTransportBufferSize>;

// Waits after a read that delivered nothing (a link read never waits, so the loop would
// otherwise spin): until input arrives, the deadline comes or kMaxWaitMs pass, on a link
// that can wait for input; else for one step of the clock.
void AwaitInput(const Exchange& exchange, std::int64_t deadline) {
    const std::int64_t left = deadline - exchange.clock.NowMs();
    const int waitMs = static_cast<int>(std::clamp<std::int64_t>(left, 1, kMaxWaitMs));
    if (exchange.link.WaitForInput(waitMs) != rc::kOk) {
        exchange.clock.SleepMs(kPollStepMs);
    }
    exchange.pump.ProcessEvents();
}

int ReadChunk(const Exchange& exchange, TransportBuffer& chunk, std::size_t& delivered) {
    delivered = 0;
    const int result = exchange.link.Read(chunk, delivered);
    delivered = std::min(delivered, chunk.size());
    return result;
}

// A whole length frame of frame[1] + 1 bytes.
int DecodeLengthFrame(const AnswerBytes& frame, const LengthAnswerForm& form, std::uint8_t& command,
                      TransportBuffer& buffer, std::size_t& length) {
    const std::size_t lengthByte = frame[1];
    if (lengthByte < form.headerSize + 1) {
        // Not even room for the command byte and the CRC.
        return rc::kAnswerTooShort;
    }
    if (!CrcIsGood(std::span(frame).subspan(1, lengthByte))) {
        return rc::kAnswerChecksum;
    }
    command = frame[form.headerSize];
    length = lengthByte - form.headerSize - 1;
    std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(form.headerSize + 1), length,
                buffer.begin());
    return rc::kOk;
}

// The decoded answer: command, data, CRC over both.
int DecodeNibbleAnswer(const AnswerBytes& answer, std::size_t answerLength, std::uint8_t& command,
                       TransportBuffer& buffer, std::size_t& length) {
    if (answerLength < 2) {
        return rc::kAnswerTooShort;
    }
    if (!CrcIsGood(std::span(answer).first(answerLength))) {
        return rc::kAnswerChecksum;
    }
    command = answer[0];
    length = answerLength - 2;
    std::copy_n(answer.begin() + 1, length, buffer.begin());
    return rc::kOk;
}

}  // namespace

int SendRequestFrame(const Exchange& exchange, std::span<const std::uint8_t> frame) {
    const int purged = exchange.link.Purge();
    if (purged != rc::kOk) {
        return purged;
    }
    return exchange.link.Write(frame);
}

int ReceiveLengthAnswer(const Exchange& exchange, const LengthAnswerForm& form,
                        std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) {
    AnswerBytes frame{};
    std::size_t received = 0;
    const std::int64_t start = exchange.clock.NowMs();
    std::int64_t quiet = start + kQuietMs;
    const std::int64_t total = start + kTotalMs;
    TransportBuffer chunk{};
    for (;;) {
        std::size_t delivered = 0;
        const int read = ReadChunk(exchange, chunk, delivered);
        if (read != rc::kOk) {
            return read;
        }
        const std::int64_t now = exchange.clock.NowMs();
        if (delivered > 0) {
            quiet = now + kQuietMs;
            // Until the answer has begun, a chunk counts only when it opens with the prefix.
            if (received > 0 || chunk[0] == form.prefix || chunk[0] == form.otherPrefix) {
                const std::size_t taken = std::min(delivered, frame.size() - received);
                std::copy_n(chunk.begin(), taken,
                            frame.begin() + static_cast<std::ptrdiff_t>(received));
                received += taken;
                // The frame is its length byte plus one bytes long; the rest is dropped.
                if (received >= 2 && received > frame[1]) {
                    return DecodeLengthFrame(frame, form, command, buffer, length);
                }
            }
        }
        if (now >= quiet) {
            return received == 0 ? rc::kNoAnswer : rc::kAnswerIncomplete;
        }
        if (now >= total) {
            return rc::kNoAnswer;
        }
        if (delivered == 0) {
            AwaitInput(exchange, std::min(quiet, total));
        }
    }
}

int ReceiveNibbleAnswer(const Exchange& exchange, std::uint8_t& command, TransportBuffer& buffer,
                        std::size_t& length) {
    AnswerBytes answer{};
    std::size_t nibbles = 0;
    bool started = false;
    const std::int64_t start = exchange.clock.NowMs();
    std::int64_t gap = start + kFirstGapMs;
    const std::int64_t total = start + kPs2TotalMs;
    TransportBuffer chunk{};
    for (;;) {
        std::size_t delivered = 0;
        const int read = ReadChunk(exchange, chunk, delivered);
        if (read != rc::kOk) {
            return read;
        }
        const std::int64_t now = exchange.clock.NowMs();
        for (std::size_t i = 0; i < delivered; ++i) {
            const std::uint8_t scanByte = chunk[i];
            const bool answerByte = IsNibbleByte(scanByte) || scanByte == kAnswerMark;
            if (!answerByte) {
                // Before the first mark the keyboard may still send other bytes; inside an
                // answer such a byte means it is not an answer at all.
                if (started) {
                    exchange.link.Drain();
                    return rc::kForeignByte;
                }
                continue;
            }
            gap = now + kGapMs;
            if (scanByte == kAnswerMark) {
                if (started) {
                    return DecodeNibbleAnswer(answer, nibbles / 2, command, buffer, length);
                }
                started = true;
                continue;
            }
            if (!started) {
                continue;
            }
            if (nibbles == answer.size() * 2) {
                // Longer than any answer can be: the device is not answering, it is flooding.
                exchange.link.Drain();
                return rc::kForeignByte;
            }
            const std::uint8_t nibble = scanByte & 0x0F;
            std::uint8_t& target = answer[nibbles / 2];
            target = nibbles % 2 == 0 ? nibble : static_cast<std::uint8_t>(target | (nibble << 4));
            ++nibbles;
        }
        if (now >= gap) {
            return nibbles == 0 ? rc::kNoAnswer : rc::kAnswerIncomplete;
        }
        if (now >= total) {
            return rc::kNoAnswer;
        }
        if (delivered == 0) {
            AwaitInput(exchange, std::min(gap, total));
        }
    }
}

}  // namespace zt::zept
