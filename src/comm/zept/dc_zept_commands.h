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

// One command to the keyboard over the open protocol: 0 when the keyboard accepted it
// (status 0). 3003 when it refused it, so that a refused write never passes for a written
// one; the protocol's codes otherwise.
int SendZeptCommand(TAbstractProtocolLayer& protocol, std::uint8_t command,
                    std::span<const std::uint8_t> request);

// A command whose answer must carry exactly answer.size() data bytes, which it fills: 3003
// when the keyboard refuses it or answers with another count (what such an answer holds is
// not known), and answer is then left as it was.
int ReadZeptAnswer(TAbstractProtocolLayer& protocol, std::uint8_t command,
                   std::span<const std::uint8_t> request, std::span<std::uint8_t> answer);

}  // namespace zt
