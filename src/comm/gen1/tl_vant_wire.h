#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "comm/link_exchange.h"

// What the first-generation devices (VANT, QEL, PYX) expect on the wire. On PS/2 the commands
// go to the keyboard controller like keyboard commands and the device answers with a fixed
// number of bytes, each as two nibble scan bytes, without frame marks. On RS232 every frame
// opens with 0xA4 and the answer's length is fixed by the command. Sums are 8-bit sums from
// 0, CRCs are Crc8 from 0x00 (CRC-8/MAXIM); both cover the command and its data, never each
// other. Multi-byte numbers are little-endian.
namespace zt::vant {

// PS/2 commands.
inline constexpr std::uint8_t kPs2Read = 0xE2;              // address; 8 memory bytes
inline constexpr std::uint8_t kPs2Command = 0xE3;           // two operands; identify, control
inline constexpr std::uint8_t kPs2Write = 0xE4;             // address, 16 bytes
inline constexpr std::uint8_t kPs2WriteNotebook = 0xE5;     // address, 8 bytes, in nibbles
inline constexpr std::uint8_t kPs2ReadNotebook = 0xE6;      // address in four nibbles
inline constexpr std::uint8_t kPs2EnterProgramming = 0xF5;  // a bare byte, no answer
inline constexpr std::uint8_t kPs2LeaveProgramming = 0xFF;  // a bare byte, no answer
// The first operand of every 0xE3 command, and the second of the identify command.
inline constexpr std::uint8_t kPs2CommandOperand = 0xA4;
inline constexpr std::uint8_t kPs2IdentifyOperand = 0xAA;

// Request data: a 16-bit address (four nibbles for 0xE6), then the bytes to write.
inline constexpr std::size_t kAddressBytes = 2;
inline constexpr std::size_t kAddressNibbles = 4;
inline constexpr std::size_t kPs2WriteStep = 16;
inline constexpr std::size_t kPs2NotebookWriteStep = 8;
inline constexpr std::size_t kPs2CommandOperands = 2;

// Decoded answer lengths on PS/2 (status, data and, for reads and commands, sum and CRC).
inline constexpr std::size_t kPs2ReadAnswer = 13;
inline constexpr std::size_t kPs2CommandAnswer = 8;
inline constexpr std::size_t kPs2WriteAnswer = 1;
// Data bytes of a read answer, and where the memory bytes start among them.
inline constexpr std::size_t kPs2ReadData = 10;
inline constexpr std::size_t kPs2ReadMemoryAt = 2;
inline constexpr std::size_t kPs2ReadStep = 8;
inline constexpr std::size_t kPs2CommandData = 5;
// The nibble scan bytes: 1..15 stand for themselves, 16 for 0.
inline constexpr std::uint8_t kNibbleZero = 0x10;

// RS232 frames.
inline constexpr std::uint8_t kRs232Prefix = 0xA4;
inline constexpr std::uint8_t kRs232Leave = 5;
inline constexpr std::uint8_t kRs232Identify = 6;
inline constexpr std::uint8_t kRs232Write = 7;
inline constexpr std::uint8_t kRs232Read = 8;
inline constexpr std::uint8_t kRs232SetBaud = 13;
// Answer lengths on RS232, the prefix included.
inline constexpr std::size_t kRs232StatusAnswer = 2;
inline constexpr std::size_t kRs232IdentifyAnswer = 6;
inline constexpr std::size_t kRs232ReadAnswer = 18;
inline constexpr std::size_t kRs232Step = 16;
inline constexpr std::size_t kIdentifyRecordSize = 5;

// Memory is addressed in 16 bits and written from addresses aligned to 16.
inline constexpr std::uint32_t kAddressMask = 0xFFFF;
inline constexpr std::uint32_t kAlignment = 16;
inline std::uint32_t AlignedAddress(std::uint32_t address) {
    return address & kAddressMask & ~(kAlignment - 1);
}

// Answer times on both interfaces: the first byte within kGapMs of the request, then at most
// kGapMs between two, everything within kTotalMs.
inline constexpr int kGapMs = 125;
inline constexpr int kTotalMs = 1500;

// The sum and the CRC of a request or answer's bytes, in the order they follow them.
std::uint8_t SumOf(std::span<const std::uint8_t> bytes);
std::uint8_t CrcOf(std::span<const std::uint8_t> bytes);

// Runs CollectAnswer with the first generation's times; an answer that is late, stops
// half-way or never comes is 2003, as every other fault of a first-generation answer.
template <typename Collector>
int CollectFixedAnswer(const LinkExchange& exchange, Collector& collector) {
    const int result = CollectAnswer(exchange, {kGapMs, kGapMs, kTotalMs}, collector);
    return result == rc::kNoAnswer || result == rc::kAnswerIncomplete ? rc::kBadAnswer : result;
}

}  // namespace zt::vant
