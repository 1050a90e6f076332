#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/virtual_clock.h"
#include "drivers/kbd_port_driver.h"
#include "drivers/kernel/i8042_keyboard_port.h"
#include "drivers/kovnt5/kovnt5.h"
#include "sim/sim_endpoint.h"
#include "sim/sim_kernel.h"

namespace zt::sim {

// The keyboard path of a simulated NT machine with the keyboard filter driver installed, in
// virtual time: the device on the port sends its bytes through the keyboard controller and
// the port driver (which keeps the keyboard's acknowledgements to itself) to the driver's
// own logic; in KBD_MODE_BYTES they go into its ring (at most 255 pending, the rest
// dropped), in KBD_MODE_PASS on to the system, where they are recorded. The program reaches
// the driver through "\\.\qkd".
class SimulatedKeyboardPort {
    // Declared first: the public fields below refer to it.
    VirtualClock& clock_;
    SimulatedController controller_;

  public:
    static constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

    SimulatedKeyboardPort(VirtualClock& clock, ByteEndpoint* device);
    SimulatedKeyboardPort(const SimulatedKeyboardPort&) = delete;
    SimulatedKeyboardPort& operator=(const SimulatedKeyboardPort&) = delete;

    // Fault switches.
    bool driverInstalled = true;            // false: the driver cannot be opened
    bool needsAuthorization = false;        // opening would first ask the user for a password
    std::int64_t pulledAt = -1;             // from this moment every request fails
    std::int64_t controllerBusyUntil = -1;  // the controller refuses bytes until then

    // What happened.
    std::vector<std::uint8_t>& written = controller_.written;  // bytes the controller took
    std::vector<std::uint8_t> reachedSystem;  // device bytes that were not captured
    std::uint32_t Mode() { return driver_.Mode(); }
    std::size_t Pending() { return driver_.PendingBytes(); }

    std::unique_ptr<KeyboardPortDriver> CreateDriver();

    // One request, as the driver answers it.
    DriverStatus Control(std::uint32_t code, std::span<const std::uint8_t> input,
                         std::span<std::uint8_t> output, std::size_t& returned);

  private:
    // Takes what the device has sent by now, in the mode that holds now.
    void Collect();

    ByteEndpoint* device_;
    VirtualKernelTimer timer_;
    SimulatedObjects objects_;
    kovnt5::Kovnt5Driver driver_;
    kernel::I8042KeyboardPort port_;
};

}  // namespace zt::sim
