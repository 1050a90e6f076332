#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "sim/frame_device.h"

namespace zt::sim {

// What a first-generation device (VANT or QEL keyboard, PYX reader) tells about itself.
struct VantIdentity {
    std::uint16_t deviceCode = 12345;
    // The low byte of its type id.
    std::uint8_t typeLow = 0x2E;
    // Bits 8-9 of its type id, which also give its memory: 8 KiB shifted left by them.
    std::uint8_t sizeCode = 0;
    // The firmware version it keeps in its descriptor: major in bits 4-7, minor in 0-3.
    std::uint8_t firmwareVersion = 0x23;
};

// The memory size the identity reports.
std::size_t ReportedMemoryOf(const VantIdentity& identity);
// The type-and-size byte of its identify record: the size code in bits 3-4.
std::uint8_t TypeAndSizeByteOf(const VantIdentity& identity);

// One request as the device understood it: its command and what followed it (decoded from
// nibbles where the wire sends nibbles, checksums left out).
struct VantRequest {
    std::uint8_t command = 0;
    std::vector<std::uint8_t> data;
};

// A first-generation device apart from its wire: its memory, with the descriptor in the last
// 32 bytes whose firmware byte (offset 4) belongs to the device, programming mode, the
// inter-character delay code and the RS232 line speed. The wires (vant_endpoints) parse the
// requests and answer them through it.
class VantDevice {
  public:
    static constexpr std::size_t kDescriptorArea = 32;
    static constexpr std::size_t kFirmwareByte = 4;
    static constexpr std::int32_t kFirstBaudRate = 9600;

    // memoryBytes: the memory the device really has (at least kDescriptorArea); 0: as much
    // as it reports. A PYX reader reports 8 KiB and has 496 bytes.
    explicit VantDevice(const VantIdentity& identity = {}, std::size_t memoryBytes = 0);

    const VantIdentity& Identity() const { return identity_; }
    std::vector<std::uint8_t>& Memory() { return memory_; }
    const std::vector<std::uint8_t>& Memory() const { return memory_; }
    std::size_t DescriptorAddress() const { return memory_.size() - kDescriptorArea; }

    // Notes a request the wire has parsed; false when the device has fallen silent (it still
    // acts on the request but keeps its answer to itself).
    bool Receive(std::uint8_t command, std::span<const std::uint8_t> data);
    bool Refuses(std::uint8_t command) const { return faults.refuse.count(command) != 0; }

    // Memory bytes; beyond the memory the device reads 0xFF.
    std::vector<std::uint8_t> Read(std::uint32_t address, std::size_t count) const;
    // Stores bytes; those beyond the memory are lost, and the descriptor's firmware byte keeps
    // the device's own version.
    void Write(std::uint32_t address, std::span<const std::uint8_t> bytes);

    void EnterProgramming() { programming_ = true; }
    // Leaves programming mode; a line speed set meanwhile is taken over.
    void LeaveProgramming();
    bool InProgrammingMode() const { return programming_; }

    void SetDelayCode(std::uint8_t code) { delayCode_ = code; }
    std::uint8_t DelayCode() const { return delayCode_; }
    // The speed a divisor byte sets, taken over when programming mode is left.
    void SetBaudDivisor(std::uint8_t divisor) { pendingDivisor_ = divisor; }
    std::int32_t BaudRate() const { return baudRate_; }
    // Whether leaving programming mode has changed the speed that the wire has yet to take.
    bool TakeBaudChange();

    const std::vector<VantRequest>& Requests() const { return requests_; }
    void ClearRequests() {
        requests_.clear();
        received_ = 0;
    }

    DeviceFaults faults;
    // Requests() keeps every request; a device that serves for long keeps none.
    bool recordRequests = true;
    // Called with every request before the device acts on it (tests pull cables here).
    std::function<void(const VantRequest& request)> onRequest;
    // Called when the device starts speaking at another line speed.
    std::function<void(std::int32_t baudRate)> onBaudRate;

  private:
    VantIdentity identity_;
    std::vector<std::uint8_t> memory_;
    bool programming_ = false;
    std::uint8_t delayCode_ = 2;
    std::optional<std::uint8_t> pendingDivisor_;
    std::int32_t baudRate_ = kFirstBaudRate;
    bool baudChanged_ = false;
    std::vector<VantRequest> requests_;
    std::size_t received_ = 0;
};

}  // namespace zt::sim
