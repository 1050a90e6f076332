#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/link_exchange.h"
#include "comm/tl_template.h"

namespace zt::zept {

// USB, RS232 and RS485 answers: the answer has to begin within this quiet time and may not
// pause longer, and must be complete within the total time.
inline constexpr int kQuietMs = 1500;
inline constexpr int kTotalMs = 3000;
// PS/2 answers: the first scan byte within kFirstGapMs, then at most kGapMs between two,
// the whole answer within kPs2TotalMs.
inline constexpr int kFirstGapMs = 250;
inline constexpr int kGapMs = 125;
inline constexpr int kPs2TotalMs = 1500;
inline constexpr int kPollStepMs = kLinkPollStepMs;
inline constexpr int kMaxWaitMs = kLinkMaxWaitMs;

using Exchange = LinkExchange;

// How an answer with a length byte begins. The command (status) byte follows the header
// (prefix and length, on RS485 also the bus address, which is not examined).
struct LengthAnswerForm {
    std::uint8_t prefix;
    std::uint8_t otherPrefix;  // a second accepted first byte; equal to prefix when none
    std::size_t headerSize;
};

// Collects and checks an answer with a length byte. On success (0) the command byte is the
// answer's status and buffer/length its data. 2005 nothing came, 2006 the answer stopped,
// 2007 too short to hold a command, 2008 CRC wrong, or the link's error.
int ReceiveLengthAnswer(const Exchange& exchange, const LengthAnswerForm& form,
                        std::uint8_t& command, TransportBuffer& buffer, std::size_t& length);

// Collects and checks an answer that a keyboard sends as nibble scan bytes between two
// marks. As ReceiveLengthAnswer, and 2004 when a byte that cannot belong to an answer
// arrives after the first mark (the link is drained first).
int ReceiveNibbleAnswer(const Exchange& exchange, std::uint8_t& command, TransportBuffer& buffer,
                        std::size_t& length);

}  // namespace zt::zept
