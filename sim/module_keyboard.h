#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/clock.h"
#include "sim/frame_device.h"

namespace zt::sim {

class KynModule;
class TouchReader;

// One tunnel command as the keyboard received it.
struct TunnelRequest {
    std::int64_t at = 0;  // virtual ms
    std::uint8_t command = 0;
    std::vector<std::uint8_t> data;
};

// A keyboard with modules inside: the keyboard's own frame device answers its commands, and
// the tunnel commands go to the fingerprint module (0x10..0x15) and the touch-memory reader
// (0x16..0x18) when it has them (without, the keyboard refuses them as any command it does not
// know). The wire faults are this device's own, as the framings see it.
class ModuleKeyboard final : public FrameDevice {
  public:
    // Neither the keyboard nor the modules are owned; a module may be none.
    ModuleKeyboard(Clock& clock, FrameDevice& keyboard, KynModule* fingerprint = nullptr,
                   TouchReader* touch = nullptr)
        : clock_(clock), keyboard_(keyboard), fingerprint_(fingerprint), touch_(touch) {}

    std::optional<FrameAnswer> Handle(std::uint8_t command,
                                      std::span<const std::uint8_t> data) override;
    std::uint8_t BusAddress() const override { return keyboard_.BusAddress(); }

    // Every tunnel command that reached a module, in order.
    const std::vector<TunnelRequest>& TunnelRequests() const { return tunnel_; }
    void ClearTunnelRequests() { tunnel_.clear(); }

  private:
    Clock& clock_;
    FrameDevice& keyboard_;
    KynModule* fingerprint_;
    TouchReader* touch_;
    std::vector<TunnelRequest> tunnel_;
};

}  // namespace zt::sim
