#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/vant2_device.h"

namespace zt::sim {

// The models of the modular keyboard, by their interface module.
enum class ZeptModel { Ps2, Ps2Fingerprint, Usb, Rs232, Rs232Power };

// The device type id a model reports.
std::uint16_t ZeptTypeId(ZeptModel model);

// One module of a modular keyboard, as it tells about itself.
struct ZeptModule {
    std::uint8_t code = 0;  // its kind; 0: the position is empty
    std::uint16_t serialNumber = 1;
    std::uint8_t versionMajor = 1;
    std::uint8_t versionMinor = 0;
    std::array<std::uint8_t, 2> serialLetters{'M', 'K'};  // the second may be 0
    // A reader module (code 20) keeps its track flags here.
    std::array<std::uint8_t, 2> readerFlags{};
};

// How the keyboard's modules misbehave.
struct ZeptModuleFaults {
    // The cable between the modules is pulled before this position (1..8): the modules from
    // it on are out of reach. The keyboard no longer lists them and refuses commands for them.
    std::optional<std::size_t> cableCutBefore;
    // The module at this position (1..8) answers every command with bytes that make no sense.
    std::optional<std::size_t> garbageAt;
};

// What a keyboard takes from the 20-byte settings block it is sent, field by field, at the
// places its firmware reads them.
struct ZeptSettings {
    std::uint8_t kind = 0;    // byte 0, 1
    std::uint8_t length = 0;  // byte 1, 20
    // Byte 2: RS232 the baud rate code; PS/2 with the fingerprint module its security level
    // (bits 0-2) and secure mode (bit 4).
    std::uint8_t interfaceByte = 0;
    std::uint8_t parityCode = 0;      // byte 4, RS232
    std::uint8_t interCharDelay = 0;  // byte 6, PS/2, ms
    std::uint8_t flag = 0;            // byte 7, 1
    std::uint16_t repeatDelay = 0;    // bytes 8-9, ms
    std::uint16_t repeatRate = 0;     // bytes 10-11, ms
    std::uint8_t byte12 = 0;          // 42 on PS/2
    std::uint8_t layerCount = 0;      // byte 13
    std::uint32_t word = 0;           // bytes 14-17, 0x8421
    std::uint8_t moduleCount = 0;     // byte 18
    bool intact = false;              // byte 19: CRC-8 from 0xFF over bytes 0-18

    friend bool operator==(const ZeptSettings&, const ZeptSettings&) = default;
};

ZeptSettings ReadZeptSettings(std::span<const std::uint8_t, 20> block);

// A modular ZEPT keyboard: the common command set of the second-generation keyboards (identify,
// module list, programming mode, memory, firmware) with eight module positions. Its 20-byte
// settings block is read and written in pieces (offset, length); module commands reach the
// module at a position (counted from 0): its information (8 bytes), and on a reader module its
// track flags. The power-module model keeps the power module's ten settings bytes and its
// serial port's two, and the channels of its power modules (eight on each module of code
// 0x29), which it reads out as a bit field and switches one by one. Writes are taken only in programming mode; whatever the keyboard
// cannot serve it refuses.
class ZeptDevice final : public Vant2Device {
  public:
    static constexpr std::size_t kPositions = 8;
    static constexpr std::size_t kBlockSize = 20;
    static constexpr std::size_t kPowerSettingsSize = 10;
    static constexpr std::uint8_t kReaderCode = 20;
    static constexpr std::uint8_t kPowerModuleCode = 0x29;
    static constexpr std::size_t kChannelsPerPowerModule = 8;

    // The modules sit side by side from position 1 on.
    ZeptDevice(ZeptModel model, std::span<const std::uint8_t> codes);
    ZeptDevice(ZeptModel model, const FrameIdentity& identity, std::span<const std::uint8_t> codes);

    ZeptModel Model() const { return model_; }
    // Position 1..8.
    ZeptModule& ModuleAt(std::size_t position) { return modules_.at(position - 1); }
    // The codes the keyboard reports now, one per position.
    std::array<std::uint8_t, kPositions> ReportedCodes() const;
    std::array<std::uint8_t, kBlockSize>& Block() { return block_; }
    ZeptSettings Settings() const { return ReadZeptSettings(block_); }
    std::array<std::uint8_t, kPowerSettingsSize>& PowerSettings() { return power_; }
    std::array<std::uint8_t, 2>& SerialSettings() { return serial_; }
    // The channels of the power modules the keyboard reports, eight on each; channel i is on
    // when its bit is set.
    std::size_t ChannelCount() const;
    std::bitset<kPositions * kChannelsPerPowerModule>& Channels() { return channels_; }

    ZeptModuleFaults moduleFaults;

  protected:
    std::optional<FrameAnswer> AnswerModelCommand(std::uint8_t command,
                                                  std::span<const std::uint8_t> data) override;

  private:
    FrameAnswer ReadBlock(std::span<const std::uint8_t> data) const;
    FrameAnswer WriteBlock(std::span<const std::uint8_t> data);
    FrameAnswer ModuleCommand(std::span<const std::uint8_t> data);
    FrameAnswer ReaderCommand(ZeptModule& module, std::uint8_t subCommand,
                              std::span<const std::uint8_t> arguments);
    std::optional<FrameAnswer> PowerCommand(std::uint8_t command,
                                            std::span<const std::uint8_t> data);
    FrameAnswer ReadChannels(std::span<const std::uint8_t> data) const;
    FrameAnswer SwitchChannel(std::span<const std::uint8_t> data, bool on);
    bool Reachable(std::size_t position) const;

    ZeptModel model_;
    std::array<ZeptModule, kPositions> modules_{};
    std::array<std::uint8_t, kBlockSize> block_{};
    std::array<std::uint8_t, kPowerSettingsSize> power_{};
    std::array<std::uint8_t, 2> serial_{};
    std::bitset<kPositions * kChannelsPerPowerModule> channels_;
};

}  // namespace zt::sim
