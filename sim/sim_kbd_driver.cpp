/*
 * Wires up a simulated keyboard port: bytes the controller takes go to the ByteEndpoint device,
 * and the device's bytes go through the i8042 port driver into the kovnt5 filter driver, whose
 * passed bytes land in reachedSystem. The driver handles the program opens forward their
 * device-control requests to SimulatedKeyboardPort::Control. Before the filter answers, Control
 * collects the device's pending bytes, so the filter sees them in the mode that holds at that
 * moment.
 */
#include "sim/sim_kbd_driver.h"

#include "drivers/kbd_interface.h"
#include "drivers/kbd_results.h"

namespace zt::sim {
namespace {

class SimulatedDriver final : public KeyboardPortDriver {
  public:
    explicit SimulatedDriver(SimulatedKeyboardPort& port) : port_(port) {}

    bool Open(std::string_view devicePath) override {
        // Open succeeds only with the driver installed and exactly the NT device path; otherwise
        // the handle stays closed and every Control fails.
        open_ = port_.driverInstalled && devicePath == kbd::kNtDevicePath;
        return open_;
    }
    void Close() override { open_ = false; }
    bool NeedsAuthorization() const override { return port_.needsAuthorization; }
    DriverStatus Control(std::uint32_t code, std::span<const std::uint8_t> input,
                         std::span<std::uint8_t> output, std::size_t& returned) override {
        returned = 0;
        return open_ ? port_.Control(code, input, output, returned) : DriverStatus::Failed;
    }

  private:
    SimulatedKeyboardPort& port_;
    bool open_ = false;
};

}  // namespace

SimulatedKeyboardPort::SimulatedKeyboardPort(VirtualClock& clock, ByteEndpoint* device)
    : clock_(clock),
      controller_(clock),
      device_(device),
      timer_(clock),
      driver_(controller_, timer_, objects_) {
    // Each byte is handed to the device on its own, stamped with the virtual time of the write.
    controller_.onWrite = [this](std::uint8_t byte, std::int64_t now) {
        if (device_ != nullptr) {
            device_->HostWrote(std::span<const std::uint8_t>(&byte, 1), now);
        }
    };
    // The class driver connects through the filter, which puts itself between it and the
    // port; what the filter lets pass reaches the system.
    kovnt5::ClassConnectData connect{[this](std::span<const kernel::KeyboardInputRecord> batch) {
        for (const kernel::KeyboardInputRecord& record : batch) {
            const kernel::ScanBytes bytes(record);
            reachedSystem.insert(reachedSystem.end(), bytes.View().begin(), bytes.View().end());
        }
        // Reporting the whole batch size tells the caller every record was consumed.
        return batch.size();
    }};
    // port_ gets connect.classService as it stands after ConnectKeyboard, so these two calls must
    // keep this order.
    driver_.ConnectKeyboard(connect);
    port_.Connect(std::move(connect.classService));
}

std::unique_ptr<KeyboardPortDriver> SimulatedKeyboardPort::CreateDriver() {
    return std::make_unique<SimulatedDriver>(*this);
}

void SimulatedKeyboardPort::Collect() {
    if (device_ == nullptr) {
        return;
    }
    TakeAllSent(*device_, clock_.NowMs(),
                [this](std::span<const std::uint8_t> bytes) { port_.BytesArrived(bytes); });
}

DriverStatus SimulatedKeyboardPort::Control(std::uint32_t code, std::span<const std::uint8_t> input,
                                            std::span<std::uint8_t> output, std::size_t& returned) {
    returned = 0;
    // A pulled port fails before collecting, so bytes sent after the pull stay with the device.
    if (pulledAt >= 0 && clock_.NowMs() >= pulledAt) {
        return DriverStatus::Failed;
    }
    Collect();
    // controllerBusyUntil is copied on every request, so a change to it takes effect at the next
    // Control.
    controller_.busyUntil = controllerBusyUntil;
    return kbd::FromNtStatus(driver_.DeviceControl(code, input, output, returned));
}

}  // namespace zt::sim
