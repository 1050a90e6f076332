#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/frame_device.h"
#include "sim/frame_wire.h"
#include "sim/sim_endpoint.h"

// The framings through which a frame device meets a simulated backend: each reads the
// program's request frames from its wire, lets the device answer and puts the answer frame
// back, in virtual time and with the device's wire faults.
namespace zt::sim {

// A device on a serial port (RS232): frames with a prefix and a length byte both ways.
class SerialFrameEndpoint final : public ByteEndpoint {
  public:
    // prefix: wire::kFramePrefix for keyboards and readers, wire::kDisplayPrefix for displays.
    explicit SerialFrameEndpoint(FrameDevice& device, std::uint8_t prefix = wire::kFramePrefix);

    void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override;
    std::int64_t NextOutputAt() const override { return output_.NextAt(); }

    wire::AnswerTiming timing;
    // Takes the bytes outside frames; none: they are dropped.
    LooseByteSink* loose = nullptr;

  private:
    FrameDevice& device_;
    std::uint8_t prefix_;
    wire::LengthFrameReader reader_;
    wire::TimedBytes output_;
};

// Devices on one RS485 bus. Each answers only the requests that carry its own bus address,
// and every device answers the bus scan frame with its address byte, in ascending order.
class Rs485FrameBus final : public ByteEndpoint {
  public:
    static constexpr std::array<std::uint8_t, 5> kScanFrame{0xFF, 0xA4, 0x00, 0xFF, 0x81};

    Rs485FrameBus();

    // The device stays the caller's; its address is asked at every request.
    void Attach(FrameDevice& device);

    void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override;
    std::int64_t NextOutputAt() const override { return output_.NextAt(); }

    wire::AnswerTiming timing;

  private:
    void AnswerScan(std::int64_t nowMs);
    void AnswerFrame(const wire::ReceivedFrame& frame, std::int64_t nowMs);
    // The bytes written since the last frame, to spot the scan frame among them.
    bool ScanFrameJustArrived(std::uint8_t byte);

    std::vector<FrameDevice*> devices_;
    wire::LengthFrameReader reader_;
    std::vector<std::uint8_t> loose_;
    wire::TimedBytes output_;
};

// A USB HID device: request frames arrive in 8-byte report payloads, the last one padded;
// answers go out the same way, each frame starting a report.
class UsbFrameEndpoint final : public ReportEndpoint {
  public:
    explicit UsbFrameEndpoint(FrameDevice& device, std::uint8_t prefix = wire::kFramePrefix);

    void HostWroteReport(std::span<const std::uint8_t, kPayloadSize> payload,
                         std::int64_t nowMs) override;
    bool DeviceSentReport(std::span<std::uint8_t, kPayloadSize> payload,
                          std::int64_t nowMs) override;
    std::int64_t NextReportAt() const override { return output_.NextAt(); }

    wire::AnswerTiming timing;
    // Takes the bytes of reports that carry no frame (their NUL padding included); none:
    // such reports are not for this device.
    LooseByteSink* loose = nullptr;

  private:
    FrameDevice& device_;
    std::uint8_t prefix_;
    wire::LengthFrameReader reader_;
    wire::TimedReports output_;
};

// A keyboard on the PS/2 port: takes request frames in the ordinary and the notebook form
// and answers with nibble scan bytes between two marks.
class Ps2FrameEndpoint final : public ByteEndpoint {
  public:
    static constexpr std::uint8_t kAck = 0xFA;

    explicit Ps2FrameEndpoint(FrameDevice& device);

    void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override;
    std::int64_t NextOutputAt() const override { return output_.NextAt(); }

    wire::AnswerTiming timing;
    // The keyboard acknowledges every byte it receives, as keyboards do with commands.
    bool ackEveryByte = false;

  private:
    FrameDevice& device_;
    wire::Ps2RequestReader reader_;
    wire::TimedBytes output_;
};

}  // namespace zt::sim
