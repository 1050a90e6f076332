#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "comm/fingerprint/fp_notify.h"
#include "comm/tunnel/module_tunnel.h"

namespace zt {

class Clock;
class TFpChannel;

// Messages to and from the KYN module over its channel: a message goes out in packets, each
// acknowledged by the module when more follow; a reply is gathered from the module's packets,
// acknowledging each one that has more to come and answering the module's events (whose
// guidance codes the notification shows) until the real reply arrives.
//
// Every wait pauses between polls and asks the window for Cancel, and ends with 5002 when the
// module falls quiet for 1.5 s or, whatever it answers, after kModuleWaitLimitMs.
class TFpExchange {
  public:
    static constexpr int kQuietMs = 1500;
    static constexpr int kShortPollMs = 50;

    TFpExchange(TFpChannel& channel, Clock& clock, const ModuleNotify& notify);

    int SendMessage(std::span<const std::uint8_t> message);
    // The next reply; a control packet is a reply of its own.
    int ReceiveMessage(std::vector<std::uint8_t>& message);
    // Sends the message and checks that the reply answers it and is at least minSize bytes.
    int Request(std::span<const std::uint8_t> message, std::uint32_t code, std::size_t minSize,
                std::vector<std::uint8_t>& reply);
    // One packet out and its answer, read as it comes (the setup packet after a reset).
    int ShortExchange(std::span<const std::uint8_t> packet, std::vector<std::uint8_t>& answer);

  private:
    int SendPacket(std::span<const std::uint8_t> packet, std::size_t start, std::size_t total);
    // Waits for the next packet the module has; 0 with the packet read.
    int NextPacket(ModuleWait& wait, std::vector<std::uint8_t>& packet);
    // Lets the window breathe, then waits; 1 when the user pressed Cancel.
    int Pause(int ms);

    TFpChannel& channel_;
    Clock& clock_;
    const ModuleNotify& notify_;
};

}  // namespace zt
