#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "sim/frame_device.h"

namespace zt::sim {

// What a frame device tells about itself in its identify record.
struct FrameIdentity {
    std::uint8_t firmwareMajor = 1;
    std::uint8_t firmwareMinor = 5;
    std::uint16_t deviceCode = 0x0105;
    std::uint16_t deviceTypeId = 0x670;
    std::array<std::uint8_t, 2> modelLetters{'K', 'B'};
    std::uint8_t hardwareId = 0;
    // Bit 0: accepts firmware updates; bits 4-5: memory size code (used when memoryUnits is 0).
    std::uint8_t flags = 0x01;
    // Memory size in units of 256 bytes; 0: 0x10000 shifted left by the size code.
    std::uint16_t memoryUnits = 0x100;
};

// The 15-byte identify record of the identity.
std::vector<std::uint8_t> IdentifyRecord(const FrameIdentity& identity);
// The memory size the identity reports.
std::size_t MemorySizeOf(const FrameIdentity& identity);

// How the device logic misbehaves.
struct DeviceFaults {
    // Commands answered with the refusal status and no data.
    std::set<std::uint8_t> refuse;
    // Writes into the 16-byte block at this address store its first written byte inverted.
    std::optional<std::uint32_t> corruptBlock;
};

// A second-generation VANT keyboard: identify record, module list, programming mode, memory
// of the size it reports, 16-byte memory steps, the 16-byte settings block, firmware start.
// Memory can be read at any time but written (like the settings block) only in programming
// mode; leaving programming mode takes the written settings block over, which may give the
// keyboard a new RS485 address. Requests it cannot serve are refused with kRefused.
class Vant2Device : public FrameDevice {
  public:
    static constexpr std::uint8_t kRefused = 0x01;
    static constexpr std::size_t kSettingsSize = 16;
    static constexpr std::size_t kMaxMemoryStep = 16;

    explicit Vant2Device(const FrameIdentity& identity = {});

    std::optional<FrameAnswer> Handle(std::uint8_t command,
                                      std::span<const std::uint8_t> data) override;
    // The custom address of the applied settings, else the low byte of the device code
    // (0 taken as 1, 255 as 254).
    std::uint8_t BusAddress() const override;

    const FrameIdentity& Identity() const { return identity_; }
    std::vector<std::uint8_t>& Memory() { return memory_; }
    const std::array<std::uint8_t, kSettingsSize>& SettingsBlock() const { return settings_; }
    const std::array<std::uint8_t, kSettingsSize>& AppliedSettings() const { return applied_; }
    bool InProgrammingMode() const { return programming_; }
    int FirmwareStarts() const { return firmwareStarts_; }
    // Every request, in order.
    const std::vector<FrameRequest>& Requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

    // Answered to the module-list command (a VANT2 keyboard has none).
    std::vector<std::uint8_t> moduleCodes;
    // Requests() keeps every request; a device that serves for long keeps none.
    bool recordRequests = true;
    DeviceFaults faults;

  protected:
    // The commands a model adds to the common set; the base refuses them.
    virtual FrameAnswer HandleOther(std::uint8_t command, std::span<const std::uint8_t> data);

  private:
    FrameAnswer ReadMemory(std::span<const std::uint8_t> data) const;
    FrameAnswer WriteMemory(std::span<const std::uint8_t> data);
    FrameAnswer WriteSettings(std::span<const std::uint8_t> data);
    // The memory range of a read or write request, when it lies inside the memory.
    std::optional<std::uint32_t> RangeStart(std::span<const std::uint8_t> data) const;

    FrameIdentity identity_;
    std::vector<std::uint8_t> memory_;
    std::array<std::uint8_t, kSettingsSize> settings_{};
    std::array<std::uint8_t, kSettingsSize> applied_{};
    bool programming_ = false;
    int firmwareStarts_ = 0;
    std::vector<FrameRequest> requests_;
};

}  // namespace zt::sim
