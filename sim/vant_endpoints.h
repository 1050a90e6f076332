#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/frame_device.h"
#include "sim/frame_wire.h"
#include "sim/sim_endpoint.h"
#include "sim/vant_device.h"

// The wires through which a first-generation device meets a simulated backend. Each parses
// the program's requests byte by byte as the device does (a pause of kParserResetMs between
// two bytes starts over, so that another protocol's probes do not confuse it), lets the
// device act and puts its answer on the wire in virtual time, spoiled by the wire's faults.
// Written from the device's side, apart from the program's own protocol code. A request with
// a wrong sum or CRC gets no answer.
namespace zt::sim {

// A keyboard or reader on the PS/2 port: commands 0xE2 to 0xE6 and the bare bytes 0xF5 and
// 0xFF (enter and leave programming mode) as the keyboard controller passes them on; answers
// of a fixed length per command, each byte as two nibble scan bytes (low nibble first, 0 sent
// as 0x10), without frame marks. Memory is written only in programming mode. A refused read
// or identify gets an answer of the usual length with the status 0xFE; a refused or
// unprogrammed write the status 0xFE alone.
class VantPs2Endpoint final : public ByteEndpoint {
  public:
    static constexpr std::uint8_t kAck = 0xFA;
    static constexpr std::uint8_t kRefused = 0xFE;
    static constexpr int kParserResetMs = 100;

    explicit VantPs2Endpoint(VantDevice& device);

    void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override;
    std::int64_t NextOutputAt() const override { return output_.NextAt(); }

    wire::AnswerTiming timing;
    WireFaults wireFaults;
    // The keyboard acknowledges the bytes that enter and leave programming mode at once, as
    // keyboards acknowledge commands.
    bool acknowledgeModeBytes = true;

  private:
    void Feed(std::uint8_t byte, std::int64_t now);
    // The bytes a request of this command takes after the command byte; 0 for no request.
    static std::size_t RequestLength(std::uint8_t command);
    void Handle(std::int64_t now);
    void Answer(std::uint8_t command, std::vector<std::uint8_t> payload, bool withChecksums,
                std::int64_t now);
    void AnswerRead(std::uint8_t command, std::uint16_t address, std::int64_t now);
    void AnswerCommand(std::int64_t now);
    void AnswerWrite(std::uint8_t command, std::uint16_t address,
                     std::span<const std::uint8_t> bytes, std::int64_t now);

    VantDevice& device_;
    std::vector<std::uint8_t> request_;
    std::int64_t lastByteAt_ = -1;
    wire::TimedBytes output_;
};

// A keyboard on RS232: frames of 0xA4, the command, its data and for the commands 7, 8 and 13
// a CRC; answers of 0xA4 and a length fixed by the command. Writes are taken at any time.
// The line speed that command 13 sets is taken over when command 5 has been answered. A
// refused command gets 0xA4 and the status 0xFE alone.
class VantRs232Endpoint final : public ByteEndpoint {
  public:
    static constexpr std::uint8_t kPrefix = 0xA4;
    static constexpr std::uint8_t kRefused = 0xFE;
    static constexpr int kParserResetMs = 100;

    explicit VantRs232Endpoint(VantDevice& device);

    void HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    std::size_t DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) override;
    std::int64_t NextOutputAt() const override { return output_.NextAt(); }

    wire::AnswerTiming timing;
    WireFaults wireFaults;

  private:
    void Feed(std::uint8_t byte, std::int64_t now);
    void Handle(std::int64_t now);
    // prefixed: 0xA4 and the payload; with a CRC over the payload after it when checked.
    void Answer(std::uint8_t command, std::vector<std::uint8_t> payload, bool withCrc,
                std::int64_t now);

    VantDevice& device_;
    std::vector<std::uint8_t> request_;
    std::size_t expected_ = 0;
    std::int64_t lastByteAt_ = -1;
    wire::TimedBytes output_;
};

}  // namespace zt::sim
