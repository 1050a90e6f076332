#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "base/virtual_clock.h"
#include "comm/links/hid_backend.h"
#include "sim/sim_endpoint.h"

namespace zt::sim {

// One HID device of the simulated machine: what the enumeration tells about it, the device
// behind it, the cable-level fault switches and a record of the reports the program wrote.
struct SimulatedHidDevice {
    HidDeviceInfo info;
    ReportEndpoint* device = nullptr;  // not owned; none: a device that never answers

    bool inUse = false;                // cannot be opened
    std::int64_t pulledAt = -1;        // from this moment every operation fails
    bool writesNeverComplete = false;  // every report write runs into its time-out

    int opens = 0;
    bool open = false;
    std::vector<std::array<std::uint8_t, kHidReportSize>> writtenReports;

    bool PulledAt(std::int64_t now) const { return pulledAt >= 0 && now >= pulledAt; }
};

// The simulated machine's HID devices, in virtual time. A read that finds no report jumps
// the clock to the moment the device's next report is due, or to the end of its wait.
class SimulatedHidDevices {
  public:
    explicit SimulatedHidDevices(VirtualClock& clock) : clock_(clock) {}
    SimulatedHidDevices(const SimulatedHidDevices&) = delete;
    SimulatedHidDevices& operator=(const SimulatedHidDevices&) = delete;

    // A device with the maker's identity (vendor 0, the given product id, usage 1, 9-byte
    // reports, manufacturer) at "/dev/hidraw<n>", n counting from 0 in the order added.
    SimulatedHidDevice& AddDevice(std::uint16_t productId, const std::string& manufacturer,
                                  ReportEndpoint* device);
    // A device exactly as described.
    SimulatedHidDevice& AddDevice(const HidDeviceInfo& info, ReportEndpoint* device);
    SimulatedHidDevice* Find(const std::string& path);

    bool hidMissing = false;  // the system offers no HID access
    bool enumerationFails = false;

    std::unique_ptr<HidBackend> CreateBackend();

    VirtualClock& Clock() { return clock_; }
    std::deque<SimulatedHidDevice>& Devices() { return devices_; }

  private:
    VirtualClock& clock_;
    std::deque<SimulatedHidDevice> devices_;
};

}  // namespace zt::sim
