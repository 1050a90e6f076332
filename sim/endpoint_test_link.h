#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "comm/ll_template.h"
#include "comm/placement.h"
#include "sim/sim_endpoint.h"

namespace zt {
class VirtualClock;
}

namespace zt::sim {

// A TEST link: it hands the bytes of the layers above straight to a simulated device's
// endpoint on a virtual clock, with no backend and none of a real link's rules in between.
// Tests of transports, protocols and communication layers use it to reach simulated devices;
// the real link layers with their simulated backends are tested on their own.
class EndpointTestLink final : public TAbstractLinkLayer {
  public:
    struct Options {
        std::string name = "USB";
        bool stopOnFirst = false;
        bool showProgress = false;
        // The most bytes one Read delivers from a byte endpoint.
        std::size_t readLimit = 128;
        // Drain reads until the device was quiet this long (at most kDrainLimitMs), then
        // purges; 0: Drain does nothing, as on the serial and USB links.
        int drainQuietMs = 0;
    };
    // The PS/2 link's habits: one device, a 256-byte ring, a drain after failed probes.
    static Options Ps2Options();
    // A serial link: RS232 (one device) or RS485 (a bus).
    static Options SerialOptions(std::string name = "RS232");

    static constexpr int kDrainLimitMs = 2000;

    EndpointTestLink(VirtualClock& clock, ByteEndpoint& endpoint, Options options);
    EndpointTestLink(VirtualClock& clock, ReportEndpoint& endpoint, Options options);

    bool IsReady() override { return true; }
    int Initialize() override;
    // Remembers the placement; an RS485 placement sets the bus address.
    int Open(const TAbstractDevicePlacement& placement) override;
    int Close() override;
    // USB: in reports of 8 bytes, the last padded with zeros.
    int Write(std::span<const std::uint8_t> bytes) override;
    // USB: one report (8 bytes) at most.
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override;
    int Purge() override;
    void Drain() override;
    // A copy of every placement in `placements`.
    int EnumeratePlacements(TDevicePlacementList& list) override;

    // The bus address of the last RS485 placement opened.
    std::uint8_t BusAddress() const { return busAddress_; }
    // Every Write, as written.
    const std::vector<std::vector<std::uint8_t>>& Writes() const { return writes_; }
    int Drains() const { return drains_; }

    TDevicePlacementList placements;

  private:
    VirtualClock& clock_;
    ByteEndpoint* bytes_ = nullptr;
    ReportEndpoint* reports_ = nullptr;
    Options options_;
    std::uint8_t busAddress_ = 0;
    std::vector<std::vector<std::uint8_t>> writes_;
    int drains_ = 0;
};

}  // namespace zt::sim
