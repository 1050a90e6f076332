/*
 * Simulates a second-generation VANT keyboard behind the frame protocol. Handle records the
 * request, calls onRequest, builds the answer with Answer and then applies the status and silence
 * faults; Answer refuses faulted commands, lets a derived model answer through AnswerModelCommand
 * and otherwise serves the common set. Memory and the settings block take writes only while
 * TakesWrites holds, and leaving programming mode copies the written settings into the applied
 * block that BusAddress reads. The start command installs a firmware image found in memory and
 * changes the reported version.
 */
#include "sim/vant2_device.h"

#include <algorithm>
#include <utility>

#include "model/bytes.h"
#include "model/checksums.h"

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
// The memory size code in the identify flags.
constexpr int kSizeCodeShift = 4;
// Firmware header: mark, length of the buffer + 128 (3 bytes at offset 6), CRC-8 at the end.
constexpr std::size_t kFirmwareHeaderSize = 16;
constexpr std::size_t kFirmwareLengthOffset = 6;
constexpr std::size_t kFirmwareLengthExtra = 128;
// Both checksums start from all ones; a block is taken as intact when its CRC-8, the stored CRC
// byte included, comes out 0.
constexpr std::uint8_t kCrc8Start = 0xFF;
constexpr std::uint16_t kCrc16Start = 0xFFFF;

FrameAnswer Ok(std::vector<std::uint8_t> data = {}) {
    return FrameAnswer{0, std::move(data)};
}

FrameAnswer Refused() {
    return FrameAnswer{Vant2Device::kRefused, {}};
}

// 0 becomes 1 and 0xFF becomes 0xFE; every other address stays.
std::uint8_t ValidBusAddress(std::uint8_t address) {
    return address == 0 ? 1 : address == 0xFF ? 0xFE : address;
}

}  // namespace

Vant2Settings ReadVant2Settings(std::span<const std::uint8_t, 16> block) {
    // The firmware's own view of the block: rate at 2 and delay at 4 (little-endian), the
    // interface byte at 6, flags at 7 (layer count - 1 in bits 0-1, then bits 2, 3 and 4),
    // the three tracks at 8, 9 and 10 (enable, sentinels, LRC in bits 0, 1, 2), the
    // fingerprint module at 11 (level in bits 0-2, transparent in bit 3), the LED blink at 12,
    // the touch reader at 13 (off in bit 0) and the CRC-8 from 0xFF at 15.
    Vant2Settings settings;
    // Bytes 0, 1 and 14 feed only the CRC check.
    settings.repeatRate = static_cast<std::uint16_t>(block[2] | (block[3] << 8));
    settings.repeatDelay = static_cast<std::uint16_t>(block[4] | (block[5] << 8));
    settings.interfaceByte = block[6];
    settings.layerCount = (block[7] & 0x03) + 1;
    settings.keyboardInterface = (block[7] & 0x04) != 0;
    settings.customAddress = (block[7] & 0x08) != 0;
    settings.usbFlag = (block[7] & 0x10) != 0;
    for (std::size_t i = 0; i < settings.tracks.size(); ++i) {
        const std::uint8_t track = block[8 + i];
        settings.tracks[i] = {(track & 0x01) != 0, (track & 0x02) != 0, (track & 0x04) != 0};
    }
    settings.securityLevel = block[11] & 0x07;
    settings.transparent = (block[11] & 0x08) != 0;
    settings.ledBlink = block[12];
    settings.touchOff = (block[13] & 0x01) != 0;
    settings.intact = Crc8(kCrc8Start, block) == 0;
    return settings;
}

// 2 + 1 + 1 + 2 + 2 + 2 + 1 + 1 + 1 + 2 gives the 15 bytes; the first two and the byte before the
// memory units are always zero.
std::vector<std::uint8_t> IdentifyRecord(const FrameIdentity& identity) {
    ByteWriter record;
    record.U16(0);
    record.U8(identity.firmwareMajor);
    record.U8(identity.firmwareMinor);
    record.U16(identity.deviceCode);
    record.U16(identity.deviceTypeId);
    record.Bytes(identity.modelLetters);
    record.U8(identity.hardwareId);
    record.U8(identity.flags);
    record.U8(0);
    record.U16(identity.memoryUnits);
    return record.Take();
}

// A nonzero memoryUnits wins: the default 0x100 units of 256 give 0x10000 bytes. With 0 units,
// flags 0x21 give size code 2 and 0x40000 bytes.
std::size_t MemorySizeOf(const FrameIdentity& identity) {
    if (identity.memoryUnits != 0) {
        return std::size_t{identity.memoryUnits} * FrameIdentity::kMemoryUnit;
    }
    return std::size_t{0x10000} << ((identity.flags >> kSizeCodeShift) & 0x03);
}

// Memory starts filled with 0xFF.
Vant2Device::Vant2Device(const FrameIdentity& identity)
    : identity_(identity), memory_(MemorySizeOf(identity), 0xFF) {}

std::optional<FrameAnswer> Vant2Device::Handle(std::uint8_t command,
                                               std::span<const std::uint8_t> data) {
    // Requests are counted even when not recorded, since received_ drives the silence fault.
    if (recordRequests) {
        requests_.push_back({command, {data.begin(), data.end()}});
    }
    ++received_;
    if (onRequest) {
        onRequest({command, {data.begin(), data.end()}});
    }
    // The answer is always built, so a memory write or firmware start takes effect even when the
    // silence fault then withholds the reply.
    std::optional<FrameAnswer> answer = Answer(command, data);
    // An injected status replaces only a success; a refusal keeps kRefused.
    if (const auto status = faults.answerStatus.find(command);
        status != faults.answerStatus.end() && answer->status == 0) {
        answer->status = status->second;
    }
    // With silentAfterRequests 3 the first three requests are answered and every later one gets no
    // reply until ClearRequests resets the count.
    if (faults.silentAfterRequests && received_ > *faults.silentAfterRequests) {
        return std::nullopt;
    }
    return answer;
}

FrameAnswer Vant2Device::Answer(std::uint8_t command, std::span<const std::uint8_t> data) {
    // Fault refusals come before the model's commands, so a model cannot answer a refused command.
    if (faults.refuse.count(command) != 0) {
        return Refused();
    }
    if (std::optional<FrameAnswer> own = AnswerModelCommand(command, data)) {
        return std::move(*own);
    }
    switch (command) {
        case kIdentify:
            return Ok(IdentifyRecord(identity_));
        case kListModules:
            return Ok(moduleCodes);
        case kStartFirmware:
            // The answer goes out first; then the new firmware runs, outside programming mode.
            StartFirmware();
            return Ok();
        case kEnterProgramming:
            programming_ = true;
            return Ok();
        case kLeaveProgramming:
            programming_ = false;
            // Settings written in programming mode take effect only here; BusAddress reads
            // applied_, not settings_.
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
            return Refused();
    }
}

std::uint8_t Vant2Device::BusAddress() const {
    // The applied block, so a new custom address counts only after leaving programming mode or
    // SetStoredSettings.
    const Vant2Settings applied = ReadVant2Settings(applied_);
    if (applied.customAddress) {
        return ValidBusAddress(applied.interfaceByte);
    }
    // The cast keeps the low byte: device code 0x0105 gives address 5.
    return ValidBusAddress(static_cast<std::uint8_t>(identity_.deviceCode));
}

std::optional<FrameAnswer> Vant2Device::AnswerModelCommand(std::uint8_t /*command*/,
                                                           std::span<const std::uint8_t> /*data*/) {
    return std::nullopt;
}

std::optional<std::uint32_t> Vant2Device::RangeStart(std::span<const std::uint8_t> data) const {
    ByteReader request(data);
    const std::optional<std::uint32_t> address = request.U32();
    const std::optional<std::uint8_t> count = request.U8();
    // The count must be 1 to kMaxMemoryStep and the range must fit: in 0x10000 bytes, address
    // 0xFFF8 with count 8 fits, count 9 does not. The address is compared first so the subtraction
    // cannot wrap.
    if (!address || !count || *count == 0 || *count > kMaxMemoryStep || *address > memory_.size() ||
        memory_.size() - *address < *count) {
        return std::nullopt;
    }
    return address;
}

FrameAnswer Vant2Device::ReadMemory(std::span<const std::uint8_t> data) const {
    const std::optional<std::uint32_t> address = RangeStart(data);
    // A read request is exactly the 5-byte header; data[4] is the count already checked.
    if (!address || data.size() != kMemoryHeaderSize) {
        return Refused();
    }
    const auto first = memory_.begin() + *address;
    return Ok({first, first + data[4]});
}

FrameAnswer Vant2Device::WriteMemory(std::span<const std::uint8_t> data) {
    const std::optional<std::uint32_t> address = RangeStart(data);
    // data[4] is read only after RangeStart found the header complete, since || stops at the first
    // failing test.
    if (!TakesWrites() || !address || data.size() != kMemoryHeaderSize + data[4]) {
        return Refused();
    }
    const auto bytes = data.subspan(kMemoryHeaderSize);
    std::copy(bytes.begin(), bytes.end(), memory_.begin() + *address);
    // The first written byte inside the 16-byte block at corruptBlock is inverted: corruptBlock
    // 0x1000 with 16 bytes written at 0x0FF8 flips 0x1000; 8 bytes at 0x1008 flip 0x1008.
    if (faults.corruptBlock) {
        const std::uint32_t blockEnd = *faults.corruptBlock + kMaxMemoryStep;
        const std::uint32_t first = std::max(*address, *faults.corruptBlock);
        if (first < blockEnd && first < *address + bytes.size()) {
            memory_[first] = static_cast<std::uint8_t>(~memory_[first]);
        }
    }
    return Ok();
}

void Vant2Device::StartFirmware() {
    // Programming mode ends and the start is counted whether or not memory holds a valid image.
    programming_ = false;
    ++firmwareStarts_;
    if (std::optional<std::vector<std::uint8_t>> firmware = FirmwareInMemory()) {
        installedFirmware_ = std::move(*firmware);
        identity_.firmwareMajor = updatedFirmwareVersion[0];
        identity_.firmwareMinor = updatedFirmwareVersion[1];
    }
}

std::optional<std::vector<std::uint8_t>> Vant2Device::FirmwareInMemory() const {
    if (memory_.size() < kFirmwareHeaderSize ||
        Crc8(kCrc8Start, std::span(memory_).first(kFirmwareHeaderSize)) != 0 ||
        memory_[0] != 0x55 || memory_[1] != 0x01) {
        return std::nullopt;
    }
    // A 24-bit little-endian field: the buffer length plus 128.
    const std::size_t field = memory_[kFirmwareLengthOffset] |
                              (memory_[kFirmwareLengthOffset + 1] << 8) |
                              (memory_[kFirmwareLengthOffset + 2] << 16);
    // The buffer must hold at least its 2-byte CRC and end inside memory: a field of 0x190 gives a
    // 0x110-byte buffer at 0x80, whose last two bytes are the CRC-16 of the first 0x10E.
    if (field < kFirmwareLengthExtra + 2 || kFirmwareBodyAddress > memory_.size() ||
        field - kFirmwareLengthExtra > memory_.size() - kFirmwareBodyAddress) {
        return std::nullopt;
    }
    const auto body = std::span(memory_).subspan(kFirmwareBodyAddress, field - kFirmwareLengthExtra);
    const std::size_t crcAt = body.size() - 2;
    const std::uint16_t crc = Crc16(kCrc16Start, body.first(crcAt));
    // The CRC-16 is stored low byte first.
    if (body[crcAt] != static_cast<std::uint8_t>(crc) ||
        body[crcAt + 1] != static_cast<std::uint8_t>(crc >> 8)) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(body.begin(), body.end());
}

FrameAnswer Vant2Device::WriteSettings(std::span<const std::uint8_t> data) {
    // The 16 bytes are copied as they are, with no CRC check, so ReadVant2Settings may later
    // report them not intact.
    if (!TakesWrites() || data.size() != kSettingsSize) {
        return Refused();
    }
    std::copy(data.begin(), data.end(), settings_.begin());
    return Ok();
}

}  // namespace zt::sim
