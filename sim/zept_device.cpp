/*
 * Simulates a modular keyboard on top of Vant2Device, answering its model-specific commands
 * through AnswerModelCommand with a FrameAnswer, or nullopt for a command it does not handle.
 * State is a settings block, up to kPositions modules with their reader flags, and on the power
 * model the power and serial settings and channel states. Block, flag, power and serial writes
 * need programming mode; a cut cable hides modules from a position onward and a garbage fault
 * makes one module answer nonsense. ReadZeptSettings decodes a 20-byte settings block on its own.
 */
#include "sim/zept_device.h"

#include <algorithm>

#include "model/bytes.h"
#include "model/checksums.h"

namespace zt::sim {

namespace {

enum Command : std::uint8_t {
    kListModules = 0x02,
    kReadBlock = 0x06,   // [offset, length]
    kWriteBlock = 0x07,  // [offset, length, bytes]
    kReadSerial = 0x1A,
    kWriteSerial = 0x1B,  // [baud code, parity code]
    kModule = 0x30,       // [position from 0, sub-command, arguments]
    kReadPower = 0x40,
    kWritePower = 0x41,  // 10 bytes
    kSwitchOn = 0x44,    // [channel from 0]
    kSwitchOff = 0x45,   // [channel from 0]
    kReadChannels = 0x47,
};

enum ModuleCommand : std::uint8_t {
    kInformation = 0x40,
    kReadFlags = 0x60,
    kWriteFlags = 0x61,  // [flags0, flags1]
};

// What a module answers in place of anything sensible.
constexpr std::uint8_t kGarbageStatus = 0x5A;
const std::vector<std::uint8_t> kGarbage{0xA5, 0x00, 0xFF};

// The memory of the modular keyboards: 256 KiB.
constexpr std::uint16_t kMemoryUnits = 0x400;

// Status 0 marks success.
FrameAnswer Ok(std::vector<std::uint8_t> data = {}) {
    return FrameAnswer{0, std::move(data)};
}

FrameAnswer Refused() {
    return FrameAnswer{Vant2Device::kRefused, {}};
}

// Every model reports the same letters and 0x400 memory units; only the type id differs.
FrameIdentity IdentityOf(ZeptModel model) {
    FrameIdentity identity;
    identity.deviceTypeId = ZeptTypeId(model);
    identity.modelLetters = {'Z', 'M'};
    identity.memoryUnits = kMemoryUnits;
    return identity;
}

}  // namespace

std::uint16_t ZeptTypeId(ZeptModel model) {
    switch (model) {
        case ZeptModel::Ps2:
            return 0x101;
        case ZeptModel::Ps2Fingerprint:
            return 0x401;
        case ZeptModel::Usb:
            return 0x301;
        case ZeptModel::Rs232:
            return 0x201;
        case ZeptModel::Rs232Power:
            break;
    }
    // Rs232Power breaks out of the switch to this return, which also serves any value outside the
    // enum.
    return 0x221;
}

ZeptSettings ReadZeptSettings(std::span<const std::uint8_t, 20> block) {
    // Fields take 19 of the 20 bytes, two of them skipped; the fixed span size covers every read.
    ByteReader reader(block);
    ZeptSettings settings;
    settings.kind = *reader.U8();
    settings.length = *reader.U8();
    settings.interfaceByte = *reader.U8();
    reader.Skip(1);
    settings.parityCode = *reader.U8();
    reader.Skip(1);
    settings.interCharDelay = *reader.U8();
    settings.flag = *reader.U8();
    settings.repeatDelay = *reader.U16();
    settings.repeatRate = *reader.U16();
    settings.byte12 = *reader.U8();
    settings.layerCount = *reader.U8();
    settings.word = *reader.U32();
    settings.moduleCount = *reader.U8();
    // Intact when the CRC-8 from 0xFF over all 20 bytes, the last included, comes to 0.
    settings.intact = Crc8(0xFF, block) == 0;
    return settings;
}

ZeptDevice::ZeptDevice(ZeptModel model, std::span<const std::uint8_t> codes)
    : ZeptDevice(model, IdentityOf(model), codes) {}

ZeptDevice::ZeptDevice(ZeptModel model, const FrameIdentity& identity,
                       std::span<const std::uint8_t> codes)
    : Vant2Device(identity), model_(model) {
    // Codes beyond kPositions are ignored; module i gets serial number 100 + i and minor version
    // i, so the third gets 102 and 2.
    for (std::size_t i = 0; i < kPositions && i < codes.size(); ++i) {
        ZeptModule& module = modules_[i];
        module.code = codes[i];
        module.serialNumber = static_cast<std::uint16_t>(100 + i);
        module.versionMinor = static_cast<std::uint8_t>(i);
    }
}

bool ZeptDevice::Reachable(std::size_t position) const {
    // Positions count from 1: cableCutBefore of 3 leaves 1 and 2 reachable and hides 3 onward.
    return !moduleFaults.cableCutBefore || position < *moduleFaults.cableCutBefore;
}

std::array<std::uint8_t, ZeptDevice::kPositions> ZeptDevice::ReportedCodes() const {
    std::array<std::uint8_t, kPositions> codes{};
    for (std::size_t i = 0; i < kPositions; ++i) {
        // Index i is position i + 1; an unreachable module reports 0, as an empty position does.
        codes[i] = Reachable(i + 1) ? modules_[i].code : 0;
    }
    return codes;
}

std::optional<FrameAnswer> ZeptDevice::AnswerModelCommand(std::uint8_t command,
                                                          std::span<const std::uint8_t> data) {
    switch (command) {
        case kListModules: {
            const auto codes = ReportedCodes();
            return Ok({codes.begin(), codes.end()});
        }
        case kReadBlock:
            return ReadBlock(data);
        case kWriteBlock:
            return WriteBlock(data);
        case kModule:
            return ModuleCommand(data);
        default:
            return PowerCommand(command, data);
    }
}

FrameAnswer ZeptDevice::ReadBlock(std::span<const std::uint8_t> data) const {
    // Example: offset 10 and length 6 need 16 within kBlockSize; a zero length is refused.
    if (data.size() != 2 || data[1] == 0 || std::size_t{data[0]} + data[1] > kBlockSize) {
        return Refused();
    }
    const auto first = block_.begin() + data[0];
    return Ok({first, first + data[1]});
}

FrameAnswer ZeptDevice::WriteBlock(std::span<const std::uint8_t> data) {
    // Also refused when the bytes after offset and length do not match the length exactly.
    if (!InProgrammingMode() || data.size() < 2 || data[1] == 0 ||
        std::size_t{data[0]} + data[1] > kBlockSize || data.size() != std::size_t{2} + data[1]) {
        return Refused();
    }
    std::copy(data.begin() + 2, data.end(), block_.begin() + data[0]);
    return Ok();
}

FrameAnswer ZeptDevice::ModuleCommand(std::span<const std::uint8_t> data) {
    if (data.size() < 2 || data[0] >= kPositions) {
        return Refused();
    }
    // data[0] counts from 0, positions from 1.
    const std::size_t position = data[0] + std::size_t{1};
    ZeptModule& module = ModuleAt(position);
    // Empty or cut-off positions are refused before the garbage fault applies.
    if (module.code == 0 || !Reachable(position)) {
        return Refused();
    }
    if (moduleFaults.garbageAt == position) {
        return FrameAnswer{kGarbageStatus, kGarbage};
    }
    // Information is a zero, the serial number, major and minor version, the serial letters and a
    // closing zero.
    if (data[1] == kInformation && data.size() == 2) {
        ByteWriter info;
        info.U8(0);
        info.U16(module.serialNumber);
        info.U8(module.versionMajor);
        info.U8(module.versionMinor);
        info.Bytes(module.serialLetters);
        info.U8(0);
        return Ok(info.Take());
    }
    return ReaderCommand(module, data[1], data.subspan(2));
}

FrameAnswer ZeptDevice::ReaderCommand(ZeptModule& module, std::uint8_t subCommand,
                                      std::span<const std::uint8_t> arguments) {
    if (module.code != kReaderCode) {
        return Refused();
    }
    if (subCommand == kReadFlags && arguments.empty()) {
        return Ok({module.readerFlags.begin(), module.readerFlags.end()});
    }
    // Flag writes need exactly two bytes and programming mode; any other form is refused.
    if (subCommand == kWriteFlags && arguments.size() == 2 && InProgrammingMode()) {
        std::copy(arguments.begin(), arguments.end(), module.readerFlags.begin());
        return Ok();
    }
    return Refused();
}

std::optional<FrameAnswer> ZeptDevice::PowerCommand(std::uint8_t command,
                                                    std::span<const std::uint8_t> data) {
    // nullopt rather than a refusal, both for other models and for unknown commands, leaving the
    // caller to decide.
    if (model_ != ZeptModel::Rs232Power) {
        return std::nullopt;
    }
    // Shared by power and serial writes: the data must fill the target exactly.
    const auto write = [&](auto& target) {
        if (!InProgrammingMode() || data.size() != target.size()) {
            return Refused();
        }
        std::copy(data.begin(), data.end(), target.begin());
        return Ok();
    };
    switch (command) {
        case kReadPower:
            return data.empty() ? Ok({power_.begin(), power_.end()}) : Refused();
        case kWritePower:
            return write(power_);
        case kReadSerial:
            return data.empty() ? Ok({serial_.begin(), serial_.end()}) : Refused();
        case kWriteSerial:
            return write(serial_);
        case kReadChannels:
            return ReadChannels(data);
        case kSwitchOn:
        case kSwitchOff:
            return SwitchChannel(data, command == kSwitchOn);
        default:
            return std::nullopt;
    }
}

std::size_t ZeptDevice::ChannelCount() const {
    const auto codes = ReportedCodes();
    // Only reachable power modules add channels, since ReportedCodes gives 0 for the rest.
    return kChannelsPerPowerModule *
           static_cast<std::size_t>(std::count(codes.begin(), codes.end(), kPowerModuleCode));
}

FrameAnswer ZeptDevice::ReadChannels(std::span<const std::uint8_t> data) const {
    if (!data.empty()) {
        return Refused();
    }
    // One bit per channel: bit (i mod 8) of byte (i div 8).
    std::vector<std::uint8_t> states((ChannelCount() + 7) / 8, 0);
    for (std::size_t i = 0; i < ChannelCount(); ++i) {
        if (channels_[i]) {
            states[i / 8] = static_cast<std::uint8_t>(states[i / 8] | (1U << (i % 8)));
        }
    }
    return Ok(std::move(states));
}

FrameAnswer ZeptDevice::SwitchChannel(std::span<const std::uint8_t> data, bool on) {
    // Channels past those of the present power modules are refused.
    if (data.size() != 1 || data[0] >= ChannelCount()) {
        return Refused();
    }
    channels_[data[0]] = on;
    return Ok();
}

}  // namespace zt::sim
