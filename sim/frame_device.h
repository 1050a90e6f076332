#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace zt::sim {

// One request as a frame device received it.
struct FrameRequest {
    std::uint8_t command = 0;
    std::vector<std::uint8_t> data;
};

// What the device logic answers: the status (the answer's command byte, 0 for success) and
// the data.
struct FrameAnswer {
    std::uint8_t status = 0;
    std::vector<std::uint8_t> data;
};

// How a misbehaving device spoils its answers on the wire. The framings apply them; the
// device logic has already acted on the request (an answer lost on the wire does not undo a
// memory write). Everything off by default.
struct WireFaults {
    // The faults spoil every answer while this is negative, else only the next this many.
    int remaining = -1;
    // When set, only answers to this command are spoiled (and counted).
    std::optional<std::uint8_t> onlyCommand;

    // The answer never leaves the device.
    bool silent = false;
    // Extra virtual milliseconds before the answer starts.
    int lateMs = 0;
    // The answer's status and data are cut to this many bytes; its length and CRC still fit.
    std::optional<std::size_t> cutPayload;
    // The CRC byte is wrong.
    bool badCrc = false;
    // A byte that does not belong to the frame is sent before the wire byte at this index.
    std::optional<std::size_t> foreignAt;
    std::uint8_t foreignByte = 0xF0;
    // The device goes quiet after this many wire bytes of the answer.
    std::optional<std::size_t> stopAfter;
    // Bytes (USB: reports) the device sends just before the answer.
    std::vector<std::uint8_t> preamble;
    // After the (possibly cut) answer the device keeps sending floodByte, one byte (USB:
    // one report of them) per virtual millisecond, for this long.
    int floodMs = 0;
    std::uint8_t floodByte = 0x00;

    // True when these faults spoil the answer to this command; the answer is counted.
    bool TakeFor(std::uint8_t command);
};

// How the device logic misbehaves.
struct DeviceFaults {
    // Commands answered with the refusal status and no data.
    std::set<std::uint8_t> refuse;
    // Commands served as usual whose answer carries this status byte in place of 0, its data
    // unchanged (a firmware that reports something in the status of a good answer).
    std::map<std::uint8_t, std::uint8_t> answerStatus;
    // Writes into the 16-byte block at this address store its first written byte inverted.
    std::optional<std::uint32_t> corruptBlock;
    // The device stops answering (but still acts on) requests once it has received this many
    // since its requests were last cleared.
    std::optional<std::size_t> silentAfterRequests;
};

// What a device does with the bytes that the program sends outside frames: a customer
// display takes its raw escape sequences so. A byte in the middle of a sequence belongs to
// the sequence even when it looks like a frame's prefix.
class LooseByteSink {
  public:
    virtual ~LooseByteSink() = default;
    virtual bool MidSequence() const = 0;
    virtual void Take(std::uint8_t byte) = 0;
};

// The device side of the frame protocol, apart from any wire: takes one request and answers
// it. A device model (VANT2 keyboard, and later ZEPT, PYX2, power module, displays) derives
// from it; the framings (serial, RS485 bus, USB reports, PS/2 scan bytes) carry the frames.
class FrameDevice {
  public:
    virtual ~FrameDevice() = default;

    // The device's answer; nullopt when it does not answer this request at all.
    virtual std::optional<FrameAnswer> Handle(std::uint8_t command,
                                              std::span<const std::uint8_t> data) = 0;

    // The address the device listens to on an RS485 bus (1..254).
    virtual std::uint8_t BusAddress() const = 0;

    WireFaults wireFaults;
};

}  // namespace zt::sim
