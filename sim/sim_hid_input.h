#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/links/hid_input_devices.h"

namespace zt::sim {

// One HID interface of the simulated machine as a window that reads input reports sees it:
// its identity, its report descriptor, the reports it has sent and not yet been read, its
// cable, and a record of what the program did with it.
struct SimulatedHidInterface {
    HidInterfaceInfo info;
    std::optional<std::vector<std::uint8_t>> descriptor;  // none: the system cannot read it
    std::deque<std::vector<std::uint8_t>> reports;         // sent, waiting to be read

    bool inUse = false;  // cannot be opened
    int opens = 0;       // every Open that succeeded
    int openHandles = 0;

    // The system keeps at most this many unread reports of a device; older ones are lost.
    static constexpr std::size_t kMaxQueuedReports = 64;

    // The device sends an input report.
    void Send(std::vector<std::uint8_t> report);
    // Pulled out: it leaves the enumeration, what it had sent is lost and every read through a
    // handle opened before fails, even once it is plugged in again.
    void Pull();
    void Plug() { present = true; }
    bool Present() const { return present; }
    int Plugging() const { return plugging; }

  private:
    bool present = true;
    int plugging = 0;  // counts the pulls, so that old handles stay dead
};

// The simulated machine's HID interfaces for windows that read input reports themselves.
class SimulatedHidInputDevices final : public HidInputDevices {
  public:
    // A new interface at "/dev/hidraw<n>", n counting from 0 in the order added.
    SimulatedHidInterface& Add(std::uint16_t vendorId, std::uint16_t productId,
                               std::optional<std::vector<std::uint8_t>> descriptor);
    SimulatedHidInterface* Find(const std::string& path);

    bool hidMissing = false;
    bool enumerationFails = false;

    int Initialize() override;
    int Enumerate(std::vector<HidInterfaceInfo>& interfaces) override;
    std::unique_ptr<HidInputDevice> Open(const std::string& path) override;

  private:
    std::deque<SimulatedHidInterface> interfaces_;  // a deque keeps their addresses
};

}  // namespace zt::sim
