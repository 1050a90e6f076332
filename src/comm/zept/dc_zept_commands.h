#pragma once

#include <cstdint>
#include <span>

namespace zt {

class TAbstractProtocolLayer;

// The commands of a ZEPT keyboard beyond the common frame command set: its 20-byte
// settings block in two packets, the commands it passes to one of its modules, and the
// settings of the power module and of its serial port on the power-module model.
namespace zept_command {
inline constexpr std::uint8_t kReadSettingsPacket = 0x06;   // [offset, length]
inline constexpr std::uint8_t kWriteSettingsPacket = 0x07;  // [offset, length, bytes]
inline constexpr std::uint8_t kReadSerialSettings = 0x1A;
inline constexpr std::uint8_t kWriteSerialSettings = 0x1B;  // [baud code, parity code]
inline constexpr std::uint8_t kModule = 0x30;               // [position, sub-command, ...]
inline constexpr std::uint8_t kReadPowerSettings = 0x40;
inline constexpr std::uint8_t kWritePowerSettings = 0x41;  // 10 bytes

// Sub-commands of kModule; the position counts from 0 at the left.
inline constexpr std::uint8_t kModuleInfo = 0x40;        // answer: 8 bytes
inline constexpr std::uint8_t kReadReaderFlags = 0x60;   // answer: 2 bytes
inline constexpr std::uint8_t kWriteReaderFlags = 0x61;  // [flags0, flags1]
}  // namespace zept_command

// The keyboard answers every command with a status byte, which is not looked at: what a
// command gave the keyboard is taken on the transport's word, and what it asked for is
// judged by its length alone, as the keyboards have always been driven. A keyboard that
// answers a good payload with some other status must still be served.

// One command that gives the keyboard something over the open protocol: the transport's
// result, whatever the keyboard answers.
int SendZeptCommand(TAbstractProtocolLayer& protocol, std::uint8_t command,
                    std::span<const std::uint8_t> request);

// A command whose answer must carry exactly answer.size() data bytes, which it fills: 3003
// when it carries another count (a refusal carries none; what another count holds is not
// known), and answer is then left as it was.
int ReadZeptAnswer(TAbstractProtocolLayer& protocol, std::uint8_t command,
                   std::span<const std::uint8_t> request, std::span<std::uint8_t> answer);

}  // namespace zt
