#pragma once

#include "comm/gen1/pl_vant_base.h"

namespace zt {

class TVANT_RS232_TransportLayer;

// The first generation's command set on RS232 (VANT keyboards): memory in blocks of 16 bytes
// (command 7 writes, command 8 reads), no command to enter programming mode (the device takes
// writes at any time), command 5 to leave it, command 13 to set the line's speed.
class TVANT_RS232_ProtocolLayer final : public TVantProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]VANT RS232";
    // Control kind: the baud-rate divisor (one byte).
    static constexpr int kSetBaudDivisor = 100;

    explicit TVANT_RS232_ProtocolLayer(TVANT_RS232_TransportLayer& transport);

    // Asks for the identify record once (a silent placement costs one time-out). The memory
    // size is the record's: the RS232 rows override none.
    int Detect(TDeviceInfoList& devices, const TAbstractDevicePlacement& placement) override;
    // Whole 16-byte blocks from the aligned address, the last one padded with zeros; the
    // device's answers are not examined (callers verify by reading back).
    int WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data) override;
    // 3003 when an answer does not hold 16 bytes.
    int ReadMemory(std::uint32_t address, std::span<std::uint8_t> data) override;
    // Nothing to send: 0.
    int EnterProgramming() override;
    int LeaveProgramming() override;
    // kSetBaudDivisor sends the first byte of the argument; other kinds, or no byte, 3001.
    int Control(int kind, std::span<std::uint8_t> argument) override;
};

}  // namespace zt
