#include "comm/frames/tl_zept_exchange.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "comm/ll_template.h"
#include "comm/frames/tl_zept_frames.h"

namespace zt::zept {

namespace {

// The bytes of one answer frame as they arrive; no answer is longer.
using AnswerBytes = std::array<std::uint8_t, kTransportBufferSize>;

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

// Collects the length frame that opens with the form's prefix.
class LengthAnswerCollector {
  public:
    LengthAnswerCollector(const LengthAnswerForm& form, std::uint8_t& command,
                          TransportBuffer& buffer, std::size_t& length)
        : form_(form), command_(command), buffer_(buffer), length_(length) {}

    bool HasBegun() const { return received_ > 0; }

    ChunkOutcome Take(std::span<const std::uint8_t> chunk) {
        ChunkOutcome outcome;
        outcome.heard = !chunk.empty();
        // Until the answer has begun, a chunk counts only when it opens with the prefix.
        if (chunk.empty() ||
            (received_ == 0 && chunk[0] != form_.prefix && chunk[0] != form_.otherPrefix)) {
            return outcome;
        }
        const std::size_t taken = std::min(chunk.size(), frame_.size() - received_);
        std::copy_n(chunk.begin(), taken, frame_.begin() + static_cast<std::ptrdiff_t>(received_));
        received_ += taken;
        // The frame is its length byte plus one bytes long; the rest is dropped.
        if (received_ >= 2 && received_ > frame_[1]) {
            outcome.result = DecodeLengthFrame(frame_, form_, command_, buffer_, length_);
        }
        return outcome;
    }

  private:
    const LengthAnswerForm& form_;
    std::uint8_t& command_;
    TransportBuffer& buffer_;
    std::size_t& length_;
    AnswerBytes frame_{};
    std::size_t received_ = 0;
};

// Collects the nibble scan bytes between the two marks of a keyboard's answer.
class NibbleAnswerCollector {
  public:
    NibbleAnswerCollector(TAbstractLinkLayer& link, std::uint8_t& command, TransportBuffer& buffer,
                          std::size_t& length)
        : link_(link), command_(command), buffer_(buffer), length_(length) {}

    bool HasBegun() const { return nibbles_ > 0; }

    ChunkOutcome Take(std::span<const std::uint8_t> chunk) {
        ChunkOutcome outcome;
        for (const std::uint8_t scanByte : chunk) {
            const bool answerByte = IsNibbleByte(scanByte) || scanByte == kAnswerMark;
            if (!answerByte) {
                // Before the first mark the keyboard may still send other bytes; inside an
                // answer such a byte means it is not an answer at all.
                if (started_) {
                    link_.Drain();
                    outcome.result = rc::kForeignByte;
                    return outcome;
                }
                continue;
            }
            outcome.heard = true;
            if (scanByte == kAnswerMark) {
                if (started_) {
                    outcome.result =
                        DecodeNibbleAnswer(answer_, nibbles_ / 2, command_, buffer_, length_);
                    return outcome;
                }
                started_ = true;
                continue;
            }
            if (!started_) {
                continue;
            }
            if (nibbles_ == answer_.size() * 2) {
                // Longer than any answer can be: the device is not answering, it is flooding.
                link_.Drain();
                outcome.result = rc::kForeignByte;
                return outcome;
            }
            const std::uint8_t nibble = scanByte & 0x0F;
            std::uint8_t& target = answer_[nibbles_ / 2];
            target = nibbles_ % 2 == 0 ? nibble : static_cast<std::uint8_t>(target | (nibble << 4));
            ++nibbles_;
        }
        return outcome;
    }

  private:
    TAbstractLinkLayer& link_;
    std::uint8_t& command_;
    TransportBuffer& buffer_;
    std::size_t& length_;
    AnswerBytes answer_{};
    std::size_t nibbles_ = 0;
    bool started_ = false;
};

}  // namespace

int ReceiveLengthAnswer(const Exchange& exchange, const LengthAnswerForm& form,
                        std::uint8_t& command, TransportBuffer& buffer, std::size_t& length) {
    LengthAnswerCollector collector(form, command, buffer, length);
    return CollectAnswer(exchange, {kQuietMs, kQuietMs, kTotalMs}, collector);
}

int ReceiveNibbleAnswer(const Exchange& exchange, std::uint8_t& command, TransportBuffer& buffer,
                        std::size_t& length) {
    NibbleAnswerCollector collector(exchange.link, command, buffer, length);
    return CollectAnswer(exchange, {kFirstGapMs, kGapMs, kPs2TotalMs}, collector);
}

}  // namespace zt::zept
