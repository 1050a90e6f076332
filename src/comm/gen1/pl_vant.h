#pragma once

#include <functional>

#include "comm/gen1/pl_vant_base.h"

namespace zt {

class TVANT_PS2_TransportLayer;

// The first generation's command set on the PS/2 keyboard port (VANT and QEL keyboards, the
// PYX reader). Memory moves in the normal mode (reads of 8 bytes by 0xE2, writes of 16 by
// 0xE4) or, while the option NoteBookMode is on, in the notebook mode (reads by 0xE6 with the
// address in nibbles, writes of 8 bytes by 0xE5); the option is asked at every call.
// Programming mode is entered and left by single bytes written straight to the link.
class TVANT_PS2_ProtocolLayer final : public TVantProtocolLayer {
  public:
    static constexpr const char* kName = "[PR]VANT PS/2";
    // Control kind: the inter-character delay code (one byte).
    static constexpr int kSetDelay = 1;

    // notebookMode answers the option NoteBookMode.
    TVANT_PS2_ProtocolLayer(TVANT_PS2_TransportLayer& transport,
                            std::function<bool()> notebookMode);

    // Probes with one notebook read at address 0 (a single attempt, so a silent placement
    // costs one time-out), then asks for the identify record. The memory size is the
    // record's unless the device's catalogue row overrides it. 3003 when either answer is not
    // the echo of its command with the data it must carry; the list is unchanged on failure.
    int Detect(TDeviceInfoList& devices, const TAbstractDevicePlacement& placement) override;
    // Whole blocks from the aligned address, the last one padded with zeros; the device's
    // answers are not examined (callers verify by reading back).
    int WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data) override;
    // 3003 when an answer is not the echo of its command with ten data bytes.
    int ReadMemory(std::uint32_t address, std::span<std::uint8_t> data) override;
    int EnterProgramming() override;
    int LeaveProgramming() override;
    // kSetDelay sends the first byte of the argument; other kinds, or no byte, 3001.
    int Control(int kind, std::span<std::uint8_t> argument) override;

  private:
    // A bare byte to the device, without frame or answer.
    int WriteBareByte(std::uint8_t byte);
    // One read of 8 bytes at a block address, in the mode that holds now.
    int ReadBlock(std::uint32_t address, bool notebook, std::span<std::uint8_t> memory);

    std::function<bool()> notebookMode_;
};

}  // namespace zt
