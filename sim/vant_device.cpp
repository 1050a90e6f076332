/*
 * Models a first-generation device apart from any wire: a memory image filled with 0xFF whose last
 * kDescriptorArea bytes form the descriptor, a programming flag, a delay code and a line speed.
 * Endpoints call Receive for each parsed request, then Read, Write and the mode and speed setters.
 * A divisor set meanwhile takes effect only in LeaveProgramming, and the wire learns of it once
 * through TakeBaudChange. Faults set on the device can silence answers after some number of
 * requests or flip one byte of a written block.
 */
#include "sim/vant_device.h"

#include <algorithm>
#include <array>

namespace zt::sim {
namespace {

// 8 KiB, the memory of size code 0; each further code doubles it.
constexpr std::size_t kSmallestMemory = 0x2000;
constexpr int kSizeCodeShift = 3;

// The speeds the divisor bytes set: the device's UART runs from 8 MHz.
struct Divisor {
    std::uint8_t divisor;
    std::int32_t baudRate;
};
constexpr std::array<Divisor, 5> kDivisors{
    {{207, 2400}, {103, 4800}, {51, 9600}, {25, 19200}, {12, 38400}}};

}  // namespace

std::size_t ReportedMemoryOf(const VantIdentity& identity) {
    // Only the low two bits count: code 2 gives 0x2000 << 2 = 0x8000, and code 5 is masked to 1
    // and gives 16 KiB.
    return kSmallestMemory << (identity.sizeCode & 0x03);
}

std::uint8_t TypeAndSizeByteOf(const VantIdentity& identity) {
    // Example: size code 3 gives 3 << 3 = 0x18.
    return static_cast<std::uint8_t>((identity.sizeCode & 0x03) << kSizeCodeShift);
}

VantDevice::VantDevice(const VantIdentity& identity, std::size_t memoryBytes)
    : identity_(identity),
      memory_(
          std::max(memoryBytes != 0 ? memoryBytes : ReportedMemoryOf(identity), kDescriptorArea),
          0xFF) {
    memory_[DescriptorAddress() + kFirmwareByte] = identity_.firmwareVersion;
}

bool VantDevice::Receive(std::uint8_t command, std::span<const std::uint8_t> data) {
    const VantRequest request{command, {data.begin(), data.end()}};
    if (recordRequests) {
        requests_.push_back(request);
    }
    ++received_;
    if (onRequest) {
        onRequest(request);
    }
    // received_ already counts this request: with silentAfterRequests at 2, requests one and two
    // answer and the third returns false.
    return !faults.silentAfterRequests || received_ <= *faults.silentAfterRequests;
}

std::vector<std::uint8_t> VantDevice::Read(std::uint32_t address, std::size_t count) const {
    std::vector<std::uint8_t> bytes(count, 0xFF);
    // Bytes at or past the end of memory stay 0xFF in the result.
    for (std::size_t i = 0; i < count && address + i < memory_.size(); ++i) {
        bytes[i] = memory_[address + i];
    }
    return bytes;
}

void VantDevice::Write(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    const std::size_t firmwareAt = DescriptorAddress() + kFirmwareByte;
    for (std::size_t i = 0; i < bytes.size() && address + i < memory_.size(); ++i) {
        // The firmware byte is skipped, so host writes over the descriptor keep the version set in
        // the constructor.
        if (address + i != firmwareAt) {
            memory_[address + i] = bytes[i];
        }
    }
    if (faults.corruptBlock && !bytes.empty()) {
        constexpr std::uint32_t kBlock = 16;
        // Only the first byte lying both in the write and in the 16-byte block is inverted; with
        // the block at 0x100, a write at 0x108 flips 0x108 and one at 0x110 flips nothing.
        const std::uint32_t first = std::max(address, *faults.corruptBlock);
        if (first < *faults.corruptBlock + kBlock && first < address + bytes.size() &&
            first < memory_.size()) {
            memory_[first] = static_cast<std::uint8_t>(~memory_[first]);
        }
    }
}

void VantDevice::LeaveProgramming() {
    programming_ = false;
    if (!pendingDivisor_) {
        return;
    }
    const auto known = std::find_if(kDivisors.begin(), kDivisors.end(), [this](const Divisor& d) {
        return d.divisor == *pendingDivisor_;
    });
    // The divisor is used up whether or not it matched.
    pendingDivisor_.reset();
    // A divisor the device does not know leaves the line as it was.
    if (known != kDivisors.end() && known->baudRate != baudRate_) {
        baudRate_ = known->baudRate;
        baudChanged_ = true;
    }
}

bool VantDevice::TakeBaudChange() {
    // Reading clears the flag, so each change is reported and passed to onBaudRate once.
    const bool changed = baudChanged_;
    baudChanged_ = false;
    if (changed && onBaudRate) {
        onBaudRate(baudRate_);
    }
    return changed;
}

}  // namespace zt::sim
