#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "comm/links/hid_backend.h"
#include "comm/link_services.h"
#include "comm/ll_template.h"

namespace zt {

// Bytes to and from the maker's USB devices: HID devices with 9-byte input and output
// reports (report id 0 and 8 payload bytes). A device is opened for one exchange at a time.
class TUSB_LinkLayer final : public TAbstractLinkLayer {
  public:
    static constexpr std::size_t kPayloadSize = kHidReportSize - 1;
    // A report must be written within this time.
    static constexpr int kWriteTimeoutMs = 300;
    // A read waits at most this long for a report.
    static constexpr int kReadWaitMs = 50;
    // The name of every placement, followed by its 1-based number.
    static constexpr const char* kPlacementName = "KOVRA USB";

    TUSB_LinkLayer(const LinkServices& services, std::unique_ptr<HidBackend> backend);
    ~TUSB_LinkLayer() override;

    bool IsReady() override { return ready_; }
    // 0, or 1007 when the system offers no HID access (every later use answers 1007).
    int Initialize() override;
    int Open(const TAbstractDevicePlacement& placement) override;
    int Close() override;
    // In reports of up to 8 payload bytes, the last one padded with zeros.
    int Write(std::span<const std::uint8_t> bytes) override;
    // At most one input report's 8 payload bytes; a report that does not come within 50 ms
    // delivers nothing, which is not an error.
    int Read(std::span<std::uint8_t> buffer, std::size_t& delivered) override;
    // Drops the input reports that wait for the program, so that a late answer to an
    // earlier command is not taken for the answer to the next one.
    int Purge() override;
    // One placement per accepted device, in the system's order.
    int EnumeratePlacements(TDevicePlacementList& placements) override;

    // The maker's device: all conditions together.
    static bool Accepts(const HidDeviceInfo& device, const std::string& manufacturer);

  private:
    LinkServices services_;
    std::unique_ptr<HidBackend> backend_;
    bool ready_ = false;
    bool open_ = false;
    // Payload bytes of the last report that the caller's buffer had no room for.
    std::array<std::uint8_t, kPayloadSize> pending_{};
    std::size_t pendingStart_ = 0;
    std::size_t pendingCount_ = 0;
};

}  // namespace zt
