#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "comm/tunnel/module_tunnel.h"

namespace zt {

class TAbstractProtocolLayer;

// How a block transfer reports its progress: percent of `total` bytes, counting from `start`
// (notification 4096). No notify: no reports.
struct BlockProgress {
    const ModuleNotify* notify = nullptr;
    std::size_t start = 0;
    std::size_t total = 0;
};

// The KYN module's channel through the keyboard: six tunnel commands of the keyboard's
// protocol move bytes into the module's send buffer, hand them over, and read what the module
// has to say. It also keeps the packet counter, which runs on across messages and sessions
// until a reset zeroes it.
class TFpChannel {
  public:
    static constexpr std::uint8_t kOpenChannel = 0x10;
    static constexpr std::uint8_t kReset = 0x11;
    static constexpr std::uint8_t kStore = 0x12;
    static constexpr std::uint8_t kFetch = 0x13;
    static constexpr std::uint8_t kHand = 0x14;
    static constexpr std::uint8_t kWaiting = 0x15;
    // Bytes moved by one store command.
    static constexpr std::size_t kStoreStep = 16;
    // The module's buffers hold one packet.
    static constexpr std::size_t kBufferSize = 128;
    // What the waiting count means besides a number of bytes.
    static constexpr std::uint8_t kNothingWaiting = 0;
    static constexpr std::uint8_t kBusy = 255;

    explicit TFpChannel(TAbstractProtocolLayer& protocol) : protocol_(protocol) {}

    // Opens (true) or closes the channel to the module.
    int Open(bool open);
    // Holds (true) or releases the module's reset line; the packet counter starts again at 0.
    int Reset(bool hold);
    // Stores the packet in the module's send buffer in steps of 16 bytes, reporting progress
    // after each, and hands it to the module. A packet larger than the buffer is refused (6).
    int Send(std::span<const std::uint8_t> packet, const BlockProgress& progress = {});
    // The number of bytes the module has waiting (0 nothing yet, 255 busy); an answer of
    // another length than one byte is 3003.
    int Waiting(std::uint8_t& count);
    // Reads count bytes (1..128) from the module's receive buffer. An empty answer, or one
    // that runs past the count, is 5001: the module and its count disagree.
    int Read(std::size_t count, std::vector<std::uint8_t>& bytes);

    // The counter of the next packet; every packet sent takes one.
    std::uint8_t TakeCounter() { return counter_++; }
    std::uint8_t Counter() const { return counter_; }

  private:
    int Command(std::uint8_t command, std::span<const std::uint8_t> data,
                std::vector<std::uint8_t>* answer = nullptr);

    TAbstractProtocolLayer& protocol_;
    std::uint8_t counter_ = 0;
};

}  // namespace zt
