#pragma once

#include <cstdint>
#include <memory>

#include "comm/link_services.h"
#include "comm/ll_template.h"

namespace zt {

class KeyboardPortDriver;

// Bytes to and from a device on the PS/2 keyboard port, through the keyboard-port driver:
// writes go to the keyboard controller byte by byte, and while the link is open the driver
// holds the keyboard's bytes for the program instead of passing them to the system. The
// driver is opened once, when the link is created; without it the link exists but is not
// ready, and every use answers 1003.
class TPS2_LinkLayer final : public TAbstractLinkLayer {
  public:
    // How long the controller may refuse one byte before the write fails.
    static constexpr int kByteRetryMs = 100;
    // The pause after every byte in safe mode.
    static constexpr int kSafeModePauseMs = 5;
    // Drain ends after this much silence...
    static constexpr int kDrainSilenceMs = 150;
    // ...or, with a device that never falls silent, after this long.
    static constexpr int kDrainLimitMs = 3000;

    TPS2_LinkLayer(const LinkServices& services, std::unique_ptr<KeyboardPortDriver> driver);
    ~TPS2_LinkLayer() override;

    bool IsReady() override { return ready_; }
    // Opens the driver: 0, or 1002 when it cannot be opened.
    int Initialize() override;
    // Capture mode on: the keyboard's bytes come to the program. The placement is not
    // examined: there is one keyboard port.
    int Open(const TAbstractDevicePlacement& placement) override;
    // Drains what the device still sends, then gives the keyboard back to the system.
    int Close() override;
    int Write(std::span<const std::uint8_t> bytes) override;
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override;
    int Purge() override;
    void Drain() override;
    int EnumeratePlacements(TDevicePlacementList& placements) override;
    // Opening the link now would first ask the user for a password (on Linux, before the
    // keyboard-port helper has run). Key capture then keeps to ordinary key events: only a
    // device operation the user started may ask.
    bool OpenNeedsAuthorization() const;

  private:
    int SetMode(std::uint32_t mode);
    int WriteByte(std::uint8_t byte);
    // One read request; false when the driver refused it.
    bool ReadBytes(std::span<std::uint8_t> buffer, std::size_t& delivered);

    LinkServices services_;
    std::unique_ptr<KeyboardPortDriver> driver_;
    bool ready_ = false;
};

}  // namespace zt
