#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The byte layout of the second-generation frame protocol, as the program writes its requests.
// Answers are collected by the exchanges of tl_zept_exchange.
namespace zt::zept {

// First byte of a request or answer on USB and RS232, and of a PS/2 request.
inline constexpr std::uint8_t kFramePrefix = 0xE2;
// First byte of a customer display's requests and answers (USB and RS232).
inline constexpr std::uint8_t kDisplayPrefix = 0x05;
// First byte of an RS485 request; devices may answer with it too.
inline constexpr std::uint8_t kBusRequestPrefix = 0xE3;
inline constexpr std::uint8_t kBusAnswerPrefix = 0xE4;
// First byte of a PS/2 request in the notebook form.
inline constexpr std::uint8_t kNotebookPrefix = 0xE3;
// Opens and closes an answer that a keyboard sends as scan bytes.
inline constexpr std::uint8_t kAnswerMark = 0x11;
// The scan byte that carries the nibble 0 (1..15 carry themselves).
inline constexpr std::uint8_t kNibbleZero = 0x10;
// Every frame CRC-8 starts here.
inline constexpr std::uint8_t kCrcStart = 0xFF;

// The length byte counts itself, the command, the data and the CRC (and on RS485 the
// address), so a request carries at most this much data.
inline constexpr std::size_t kMaxRequestData = 0xFF - 3;
inline constexpr std::size_t kMaxBusRequestData = 0xFF - 4;

// prefix, length, command, data, CRC over length..data. data.size() <= kMaxRequestData.
std::vector<std::uint8_t> BuildRequest(std::uint8_t prefix, std::uint8_t command,
                                       std::span<const std::uint8_t> data);

// The RS485 form: the bus address stands between length and command and is counted.
// data.size() <= kMaxBusRequestData.
std::vector<std::uint8_t> BuildBusRequest(std::uint8_t address, std::uint8_t command,
                                          std::span<const std::uint8_t> data);

// The PS/2 notebook form of a request frame: kNotebookPrefix, then every byte after the
// frame's prefix as two bytes 0..15, low nibble first.
std::vector<std::uint8_t> ToNotebookForm(std::span<const std::uint8_t> frame);

// True when the last byte is the CRC-8 of the bytes before it (from kCrcStart).
bool CrcIsGood(std::span<const std::uint8_t> bytesWithCrc);

// A scan byte of a PS/2 answer between the marks: 1..16 carry a nibble.
inline bool IsNibbleByte(std::uint8_t scanByte) {
    return scanByte >= 1 && scanByte <= kNibbleZero;
}

}  // namespace zt::zept
