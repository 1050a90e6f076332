/*
 * Carries frames between the host's writes and a FrameDevice over four framings: serial, an RS485
 * bus, USB reports and PS/2. Each endpoint feeds written bytes to its reader. A complete frame
 * goes through wire::AnswerRequest with that framing's encoder. The shaped answer is queued with
 * its timing in a timed output, which DeviceSent or DeviceSentReport hands out once the virtual
 * clock reaches it. Bytes outside frames go to an optional loose sink on serial and USB, are
 * matched against the scan frame on the bus, and are left to the reader on PS/2.
 */
#include "sim/frame_endpoints.h"

#include <algorithm>

namespace zt::sim {

namespace {

// The serial and USB encoder carries no address, so the length byte counts the payload plus two:
// itself and the CRC.
wire::AnswerEncoder LengthEncoder(std::uint8_t prefix) {
    return [prefix](std::span<const std::uint8_t> payload, bool badCrc) {
        return wire::EncodeLengthAnswer(prefix, std::nullopt, payload, badCrc);
    };
}

}  // namespace

SerialFrameEndpoint::SerialFrameEndpoint(FrameDevice& device, std::uint8_t prefix)
    : device_(device), prefix_(prefix), reader_(prefix, 2) {}

void SerialFrameEndpoint::HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
    for (const std::uint8_t byte : bytes) {
        // While no frame is open, a byte goes to the sink if the sink is mid-sequence or the byte
        // is not the prefix, so a prefix inside an escape sequence never opens a frame. Without a
        // sink every byte reaches the reader, which drops non-prefix bytes itself.
        if (loose != nullptr && reader_.Idle() && (loose->MidSequence() || byte != prefix_)) {
            loose->Take(byte);
            continue;
        }
        // A frame completes only on its last byte and with a good CRC. Several frames in one write
        // each get an answer, queued behind the earlier ones.
        if (const auto frame = reader_.Feed(byte)) {
            if (const auto answer = wire::AnswerRequest(device_, *frame, LengthEncoder(prefix_))) {
                output_.Send(*answer, nowMs, timing);
            }
        }
    }
}

std::size_t SerialFrameEndpoint::DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) {
    return output_.Take(buffer, nowMs);
}

// Three header bytes come before the command: prefix, length and address.
Rs485FrameBus::Rs485FrameBus() : reader_(wire::kBusRequestPrefix, 3) {}

void Rs485FrameBus::Attach(FrameDevice& device) {
    devices_.push_back(&device);
}

void Rs485FrameBus::HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
    for (const std::uint8_t byte : bytes) {
        // Between frames, non-prefix bytes are loose. They are only checked for the scan frame and
        // never answered as requests.
        if (reader_.Idle() && byte != wire::kBusRequestPrefix) {
            if (ScanFrameJustArrived(byte)) {
                AnswerScan(nowMs);
            }
            continue;
        }
        // A prefix, or any byte inside a frame, breaks a partial scan sequence, so the scan frame
        // must arrive unbroken between frames.
        loose_.clear();
        if (const auto frame = reader_.Feed(byte)) {
            AnswerFrame(*frame, nowMs);
        }
    }
}

bool Rs485FrameBus::ScanFrameJustArrived(std::uint8_t byte) {
    // This keeps a window of the last five loose bytes. E.g. after 0x12 0xFF 0xA4 0x00 0xFF 0x81
    // the 0x12 has been dropped, and the window equals the scan frame.
    loose_.push_back(byte);
    if (loose_.size() > kScanFrame.size()) {
        loose_.erase(loose_.begin());
    }
    if (!std::equal(loose_.begin(), loose_.end(), kScanFrame.begin(), kScanFrame.end())) {
        return false;
    }
    // Clearing on a match means the next match needs five fresh bytes.
    loose_.clear();
    return true;
}

void Rs485FrameBus::AnswerScan(std::int64_t nowMs) {
    std::vector<std::uint8_t> addresses;
    for (const FrameDevice* device : devices_) {
        addresses.push_back(device->BusAddress());
    }
    // Each device answers in the time slot of its address, so the bytes never collide.
    std::sort(addresses.begin(), addresses.end());
    for (const std::uint8_t address : addresses) {
        // All address bytes share one moment, nowMs plus delayMs, with no byteTimeMs between them;
        // Push keeps them in sorted order. Devices sharing an address each send a byte.
        output_.Push(address, nowMs + timing.delayMs);
    }
}

void Rs485FrameBus::AnswerFrame(const wire::ReceivedFrame& frame, std::int64_t nowMs) {
    // Every attached device whose address matches answers, each through its own wire faults, so
    // two devices sharing an address both queue answers.
    for (FrameDevice* device : devices_) {
        const std::uint8_t address = device->BusAddress();
        if (address != frame.address) {
            continue;
        }
        // The bus encoder puts the device's address after the length byte, which then counts the
        // payload plus three.
        const auto encode = [address](std::span<const std::uint8_t> payload, bool badCrc) {
            return wire::EncodeLengthAnswer(wire::kBusAnswerPrefix, address, payload, badCrc);
        };
        if (const auto answer = wire::AnswerRequest(*device, frame, encode)) {
            output_.Send(*answer, nowMs, timing);
        }
    }
}

std::size_t Rs485FrameBus::DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) {
    return output_.Take(buffer, nowMs);
}

UsbFrameEndpoint::UsbFrameEndpoint(FrameDevice& device, std::uint8_t prefix)
    : device_(device), prefix_(prefix), reader_(prefix, 2) {}

void UsbFrameEndpoint::HostWroteReport(std::span<const std::uint8_t, kPayloadSize> payload,
                                       std::int64_t nowMs) {
    // A frame starts a report; a report that does not continue a frame or start one is
    // not for this device, unless it takes bytes outside frames.
    if (reader_.Idle() && (payload[0] != prefix_ || (loose != nullptr && loose->MidSequence()))) {
        // Without a sink the whole report is ignored and the reader stays idle. With a sink, a
        // report starting with the prefix still goes to it whole while it is mid-sequence.
        if (loose != nullptr) {
            for (const std::uint8_t byte : payload) {
                loose->Take(byte);
            }
        }
        return;
    }
    // A report continuing an open frame is fed byte by byte. A frame longer than eight bytes spans
    // reports, because the reader keeps its partial frame between calls.
    for (const std::uint8_t byte : payload) {
        if (const auto frame = reader_.Feed(byte)) {
            if (const auto answer = wire::AnswerRequest(device_, *frame, LengthEncoder(prefix_))) {
                output_.Send(*answer, nowMs, timing);
            }
            // The rest of the report is padding.
            reader_.Reset();
            return;
        }
    }
}

bool UsbFrameEndpoint::DeviceSentReport(std::span<std::uint8_t, kPayloadSize> payload,
                                        std::int64_t nowMs) {
    // At most one report comes out per call; the result is false while none is queued or the next
    // is not yet due.
    wire::TimedReports::Report report{};
    if (!output_.Take(report, nowMs)) {
        return false;
    }
    std::copy(report.begin(), report.end(), payload.begin());
    return true;
}

Ps2FrameEndpoint::Ps2FrameEndpoint(FrameDevice& device) : device_(device) {}

void Ps2FrameEndpoint::HostWrote(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
    for (const std::uint8_t byte : bytes) {
        if (ackEveryByte) {
            // The ack is queued at nowMs, ahead of any answer this byte completes, because Send
            // queues that answer behind it.
            output_.Push(kAck, nowMs);
        }
        if (const auto frame = reader_.Feed(byte)) {
            if (const auto answer =
                    wire::AnswerRequest(device_, *frame, wire::EncodeNibbleAnswer)) {
                output_.Send(*answer, nowMs, timing);
            }
        }
    }
}

std::size_t Ps2FrameEndpoint::DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) {
    return output_.Take(buffer, nowMs);
}

}  // namespace zt::sim
