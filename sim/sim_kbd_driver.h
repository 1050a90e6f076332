#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <vector>

#include "base/virtual_clock.h"
#include "comm/links/kbd_port_driver.h"
#include "sim/sim_endpoint.h"

namespace zt::sim {

// The keyboard controller and the keyboard-port driver of the simulated machine, in
// virtual time, with the device on the port behind them. The driver keeps the byte ring
// of the driver interface: in KBD_MODE_BYTES the device's bytes go into the ring (at most
// 255 pending, the rest dropped); in KBD_MODE_PASS they reach the system and are recorded.
// Packet mode is not simulated (setting it answers "not implemented").
class SimulatedKeyboardPort {
  public:
    static constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

    SimulatedKeyboardPort(VirtualClock& clock, ByteEndpoint* device)
        : clock_(clock), device_(device) {}
    SimulatedKeyboardPort(const SimulatedKeyboardPort&) = delete;
    SimulatedKeyboardPort& operator=(const SimulatedKeyboardPort&) = delete;

    // Fault switches.
    bool driverInstalled = true;            // false: the driver cannot be opened
    std::int64_t pulledAt = -1;             // from this moment every request fails
    std::int64_t controllerBusyUntil = -1;  // the controller refuses bytes until then

    // What happened.
    std::vector<std::uint8_t> written;        // bytes the controller accepted, in order
    std::vector<std::uint8_t> reachedSystem;  // device bytes that were not captured
    std::uint32_t Mode() const { return mode_; }
    std::size_t Pending() const { return ring_.size(); }

    std::unique_ptr<KeyboardPortDriver> CreateDriver();

    // One request, as the driver answers it.
    DriverStatus Control(std::uint32_t code, std::span<const std::uint8_t> input,
                         std::span<std::uint8_t> output, std::size_t& returned);

  private:
    std::int64_t Now() const { return clock_.NowMs(); }
    // Takes what the device has sent by now, in the mode that holds now.
    void Collect();

    VirtualClock& clock_;
    ByteEndpoint* device_;
    std::uint32_t mode_ = 0;
    std::deque<std::uint8_t> ring_;
};

}  // namespace zt::sim
