#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Memory size in units of kMemoryUnit bytes; 0: 0x10000 shifted left by the size code.
    std::uint16_t memoryUnits = 0x100;

    static constexpr std::size_t kMemoryUnit = 256;
};

// The 15-byte identify record of the identity.
std::vector<std::uint8_t> IdentifyRecord(const FrameIdentity& identity);
// The memory size the identity reports.
std::size_t MemorySizeOf(const FrameIdentity& identity);

// What a keyboard takes from the 16-byte settings block it is sent, field by field, at the
// places its firmware reads them.
struct Vant2Settings {
    struct Track {
        bool enabled = false;
        bool sentinels = false;
        bool lrc = false;
        friend bool operator==(const Track&, const Track&) = default;
    };

    std::uint16_t repeatRate = 0;   // ms
    std::uint16_t repeatDelay = 0;  // ms
    // PS/2: the inter-character delay; RS232: the baud rate code in bits 0-3 and the parity
    // code in bits 4-6; RS485: the bus address; USB: 0.
    std::uint8_t interfaceByte = 0;
    int layerCount = 1;
    bool keyboardInterface = false;  // set by the PS/2, USB and RS232 keyboards
    bool customAddress = false;      // RS485: interfaceByte is the address to take
    bool usbFlag = false;
    std::array<Track, 3> tracks{};
    std::uint8_t securityLevel = 0;  // of the fingerprint module, 0..4
    bool transparent = false;        // the fingerprint module
    std::uint8_t ledBlink = 0;       // RS485
    bool touchOff = false;
    bool intact = false;  // the CRC byte fits

    friend bool operator==(const Vant2Settings&, const Vant2Settings&) = default;
};

Vant2Settings ReadVant2Settings(std::span<const std::uint8_t, 16> block);

// A second-generation VANT keyboard: identify record, module list, programming mode, memory
// of the size it reports, 16-byte memory steps, the 16-byte settings block, firmware start.
// Memory can be read at any time but written (like the settings block) only in programming
// mode; leaving programming mode takes the written settings block over, which may give the
// keyboard a new RS485 address. Requests it cannot serve are refused with kRefused.
//
// Firmware arrives as a buffer written from kFirmwareBodyAddress on and a header at address
// 0 (mark 55 01, the buffer length + 128 at offset 6, CRC-8 from 0xFF); the buffer ends with
// the CRC-16 (from 0xFFFF, little-endian) of the bytes before it. The start command answers
// first; when the memory then holds such a firmware, the keyboard runs it: it becomes the
// installed firmware and the keyboard reports the version given for it.
class Vant2Device : public FrameDevice {
  public:
    static constexpr std::uint8_t kRefused = 0x01;
    static constexpr std::size_t kSettingsSize = 16;
    static constexpr std::size_t kMaxMemoryStep = 16;
    static constexpr std::uint32_t kFirmwareBodyAddress = 0x80;

    explicit Vant2Device(const FrameIdentity& identity = {});

    std::optional<FrameAnswer> Handle(std::uint8_t command,
                                      std::span<const std::uint8_t> data) override;
    // The custom address of the applied settings, else the low byte of the device code
    // (0 taken as 1, 255 as 254).
    std::uint8_t BusAddress() const override;

    const FrameIdentity& Identity() const { return identity_; }
    std::vector<std::uint8_t>& Memory() { return memory_; }
    const std::vector<std::uint8_t>& Memory() const { return memory_; }
    const std::array<std::uint8_t, kSettingsSize>& SettingsBlock() const { return settings_; }
    std::array<std::uint8_t, kSettingsSize>& SettingsBlock() { return settings_; }
    const std::array<std::uint8_t, kSettingsSize>& AppliedSettings() const { return applied_; }
    // The fields of the settings block last written.
    Vant2Settings Settings() const { return ReadVant2Settings(settings_); }
    // A device that has stored these settings and taken them over.
    void SetStoredSettings(const std::array<std::uint8_t, kSettingsSize>& settings) {
        settings_ = settings;
        applied_ = settings;
    }
    bool InProgrammingMode() const { return programming_; }
    int FirmwareStarts() const { return firmwareStarts_; }
    // The buffer of the last firmware the keyboard started; empty before any.
    const std::vector<std::uint8_t>& InstalledFirmware() const { return installedFirmware_; }
    // Every request, in order.
    const std::vector<FrameRequest>& Requests() const { return requests_; }
    void ClearRequests() {
        requests_.clear();
        received_ = 0;
    }

    // Answered to the module-list command (a VANT2 keyboard has none).
    std::vector<std::uint8_t> moduleCodes;
    // Requests() keeps every request; a device that serves for long keeps none.
    bool recordRequests = true;
    DeviceFaults faults;
    // The version (major, minor) the keyboard reports once it runs a firmware it received.
    std::array<std::uint8_t, 2> updatedFirmwareVersion{9, 99};
    // Called with every request before the keyboard acts on it (tests pull cables here).
    std::function<void(const FrameRequest& request)> onRequest;

  protected:
    // A model answers the commands it adds to the common set, and those it reads in its own
    // way, here (after the refusals of its faults); nothing leaves the command to the common
    // set, which refuses what it does not know.
    virtual std::optional<FrameAnswer> AnswerModelCommand(std::uint8_t command,
                                                          std::span<const std::uint8_t> data);
    // Whether memory and the settings block may be written now: in programming mode.
    virtual bool TakesWrites() const { return programming_; }

  private:
    FrameAnswer Answer(std::uint8_t command, std::span<const std::uint8_t> data);
    FrameAnswer ReadMemory(std::span<const std::uint8_t> data) const;
    FrameAnswer WriteMemory(std::span<const std::uint8_t> data);
    FrameAnswer WriteSettings(std::span<const std::uint8_t> data);
    // Runs the firmware in memory when it is complete and intact.
    void StartFirmware();
    // The firmware buffer the header at address 0 describes; none when the header or the
    // buffer's CRC does not fit.
    std::optional<std::vector<std::uint8_t>> FirmwareInMemory() const;
    // The memory range of a read or write request, when it lies inside the memory.
    std::optional<std::uint32_t> RangeStart(std::span<const std::uint8_t> data) const;

    FrameIdentity identity_;
    std::vector<std::uint8_t> memory_;
    std::array<std::uint8_t, kSettingsSize> settings_{};
    std::array<std::uint8_t, kSettingsSize> applied_{};
    bool programming_ = false;
    int firmwareStarts_ = 0;
    std::vector<std::uint8_t> installedFirmware_;
    std::vector<FrameRequest> requests_;
    std::size_t received_ = 0;
};

}  // namespace zt::sim
