#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zt::sim {

// The device side of a simulated cable. A simulated backend (serial port, keyboard port)
// hands every byte the program writes to the endpoint, and asks it for the bytes the device
// has sent by a given moment of the virtual clock. Devices answer in virtual time: an
// answer may become available only some milliseconds after the request.
class ByteEndpoint {
public:
    virtual ~ByteEndpoint() = default;

    // The program wrote these bytes at virtual time nowMs.
    virtual void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) = 0;

    // Moves up to buffer.size() bytes that the device has sent by nowMs into buffer and
    // returns their count; never blocks.
    virtual std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) = 0;

    // The virtual time at which the next byte will be available, or -1 when the device has
    // nothing more to send (lets a waiting backend jump the clock instead of stepping it).
    virtual std::int64_t NextOutputAt() const = 0;
};

// Hands everything the device has sent by nowMs to take, chunk by chunk. A device never has
// more than a thousand chunks ready at one moment, which bounds the loop.
template <typename Take>
void TakeAllSent(ByteEndpoint& device, std::int64_t nowMs, Take take) {
    constexpr int kMaxPulls = 1024;
    std::array<std::uint8_t, 256> chunk{};
    for (int pulls = 0; pulls < kMaxPulls; ++pulls) {
        const std::size_t got = device.DeviceSent(chunk, nowMs);
        if (got == 0) {
            return;
        }
        take(std::span<const std::uint8_t>(chunk).first(got));
    }
}

// The device side of a simulated USB HID device with 8-byte report payloads (the report id
// byte is the backend's business).
class ReportEndpoint {
public:
    static constexpr std::size_t kPayloadSize = 8;

    virtual ~ReportEndpoint() = default;

    // The program wrote one output report's payload at nowMs.
    virtual void HostWroteReport(std::span<const std::uint8_t, kPayloadSize> payload,
                                 std::int64_t nowMs) = 0;

    // Takes the next input report the device has sent by nowMs; false when there is none.
    virtual bool DeviceSentReport(std::span<std::uint8_t, kPayloadSize> payload,
                                  std::int64_t nowMs) = 0;

    // As ByteEndpoint::NextOutputAt, for the next input report.
    virtual std::int64_t NextReportAt() const = 0;
};

// Cuts bytes into report payloads, the last one padded with zeros, and hands each to use.
template <typename Use>
void ForEachReportPayload(std::span<const std::uint8_t> bytes, Use use) {
    constexpr std::size_t kSize = ReportEndpoint::kPayloadSize;
    for (std::size_t offset = 0; offset < bytes.size(); offset += kSize) {
        std::array<std::uint8_t, kSize> payload{};
        const std::size_t count = std::min(kSize, bytes.size() - offset);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, payload.begin());
        use(payload);
    }
}

}  // namespace zt::sim
