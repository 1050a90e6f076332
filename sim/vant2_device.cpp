#include "sim/vant2_device.h"

#include <algorithm>

namespace zt::sim {

namespace {

enum Command : std::uint8_t {
    kIdentify = 0x01,
    kListModules = 0x02,
    kStartFirmware = 0x03,
    kEnterProgramming = 0x04,
    kLeaveProgramming = 0x05,
    kReadSettings = 0x06,
    kWriteSettings = 0x07,
    kReadMemory = 0x20,
    kWriteMemory = 0x21,
};

// Memory requests: address (4 bytes, little-endian), count, and for writes the data.
constexpr std::size_t kMemoryHeaderSize = 5;
// Settings block: the RS485 address byte and the flag that says it is a custom one.
constexpr std::size_t kAddressByte = 6;
constexpr std::size_t kFlagsByte = 7;
constexpr std::uint8_t kCustomAddressFlag = 0x08;
// The memory size code in the identify flags.
constexpr int kSizeCodeShift = 4;

FrameAnswer Ok(std::vector<std::uint8_t> data = {}) {
    return FrameAnswer{0, std::move(data)};
}

FrameAnswer Refused() {
    return FrameAnswer{Vant2Device::kRefused, {}};
}

std::uint8_t ValidBusAddress(std::uint8_t address) {
    return address == 0 ? 1 : address == 0xFF ? 0xFE : address;
}

}  // namespace

std::vector<std::uint8_t> IdentifyRecord(const FrameIdentity& identity) {
    return {0,
            0,
            identity.firmwareMajor,
            identity.firmwareMinor,
            static_cast<std::uint8_t>(identity.deviceCode),
            static_cast<std::uint8_t>(identity.deviceCode >> 8),
            static_cast<std::uint8_t>(identity.deviceTypeId),
            static_cast<std::uint8_t>(identity.deviceTypeId >> 8),
            identity.modelLetters[0],
            identity.modelLetters[1],
            identity.hardwareId,
            identity.flags,
            0,
            static_cast<std::uint8_t>(identity.memoryUnits),
            static_cast<std::uint8_t>(identity.memoryUnits >> 8)};
}

std::size_t MemorySizeOf(const FrameIdentity& identity) {
    if (identity.memoryUnits != 0) {
        return std::size_t{identity.memoryUnits} * 256;
    }
    return std::size_t{0x10000} << ((identity.flags >> kSizeCodeShift) & 0x03);
}

Vant2Device::Vant2Device(const FrameIdentity& identity)
    : identity_(identity), memory_(MemorySizeOf(identity), 0xFF) {}

std::optional<FrameAnswer> Vant2Device::Handle(std::uint8_t command,
                                               std::span<const std::uint8_t> data) {
    if (recordRequests) {
        requests_.push_back({command, {data.begin(), data.end()}});
    }
    if (faults.refuse.count(command) != 0) {
        return Refused();
    }
    switch (command) {
        case kIdentify:
            return Ok(IdentifyRecord(identity_));
        case kListModules:
            return Ok(moduleCodes);
        case kStartFirmware:
            // The answer goes out first; then the new firmware runs, outside programming mode.
            programming_ = false;
            ++firmwareStarts_;
            return Ok();
        case kEnterProgramming:
            programming_ = true;
            return Ok();
        case kLeaveProgramming:
            programming_ = false;
            applied_ = settings_;
            return Ok();
        case kReadSettings:
            return Ok({settings_.begin(), settings_.end()});
        case kWriteSettings:
            return WriteSettings(data);
        case kReadMemory:
            return ReadMemory(data);
        case kWriteMemory:
            return WriteMemory(data);
        default:
            return HandleOther(command, data);
    }
}

std::uint8_t Vant2Device::BusAddress() const {
    if ((applied_[kFlagsByte] & kCustomAddressFlag) != 0) {
        return ValidBusAddress(applied_[kAddressByte]);
    }
    return ValidBusAddress(static_cast<std::uint8_t>(identity_.deviceCode));
}

FrameAnswer Vant2Device::HandleOther(std::uint8_t /*command*/,
                                     std::span<const std::uint8_t> /*data*/) {
    return Refused();
}

std::optional<std::uint32_t> Vant2Device::RangeStart(std::span<const std::uint8_t> data) const {
    if (data.size() < kMemoryHeaderSize) {
        return std::nullopt;
    }
    const std::uint32_t address =
        static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
        (static_cast<std::uint32_t>(data[2]) << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    const std::size_t count = data[4];
    if (count == 0 || count > kMaxMemoryStep || address > memory_.size() ||
        memory_.size() - address < count) {
        return std::nullopt;
    }
    return address;
}

FrameAnswer Vant2Device::ReadMemory(std::span<const std::uint8_t> data) const {
    const std::optional<std::uint32_t> address = RangeStart(data);
    if (!address || data.size() != kMemoryHeaderSize) {
        return Refused();
    }
    const auto first = memory_.begin() + *address;
    return Ok({first, first + data[4]});
}

FrameAnswer Vant2Device::WriteMemory(std::span<const std::uint8_t> data) {
    const std::optional<std::uint32_t> address = RangeStart(data);
    if (!programming_ || !address || data.size() != kMemoryHeaderSize + data[4]) {
        return Refused();
    }
    const auto bytes = data.subspan(kMemoryHeaderSize);
    std::copy(bytes.begin(), bytes.end(), memory_.begin() + *address);
    if (faults.corruptBlock) {
        const std::uint32_t blockEnd = *faults.corruptBlock + kMaxMemoryStep;
        const std::uint32_t first = std::max(*address, *faults.corruptBlock);
        if (first < blockEnd && first < *address + bytes.size()) {
            memory_[first] = static_cast<std::uint8_t>(~memory_[first]);
        }
    }
    return Ok();
}

FrameAnswer Vant2Device::WriteSettings(std::span<const std::uint8_t> data) {
    if (!programming_ || data.size() != kSettingsSize) {
        return Refused();
    }
    std::copy(data.begin(), data.end(), settings_.begin());
    return Ok();
}

}  // namespace zt::sim
