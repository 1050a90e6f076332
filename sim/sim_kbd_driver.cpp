#include "sim/sim_kbd_driver.h"

#include <algorithm>

#include "drivers/kbd_interface.h"
#include "model/bytes.h"

namespace zt::sim {
namespace {

void PutLittleEndian32(std::span<std::uint8_t> out, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

class SimulatedDriver final : public KeyboardPortDriver {
  public:
    explicit SimulatedDriver(SimulatedKeyboardPort& port) : port_(port) {}

    bool Open(std::string_view devicePath) override {
        open_ = port_.driverInstalled &&
                (devicePath == kbd::kNtDevicePath || devicePath == kbd::kWin9xDevicePath);
        return open_;
    }
    void Close() override { open_ = false; }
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

std::unique_ptr<KeyboardPortDriver> SimulatedKeyboardPort::CreateDriver() {
    return std::make_unique<SimulatedDriver>(*this);
}

void SimulatedKeyboardPort::Collect() {
    if (device_ == nullptr) {
        return;
    }
    TakeAllSent(*device_, Now(), [this](std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            if (mode_ == kbd::KBD_MODE_PASS) {
                reachedSystem.push_back(byte);
            } else if (ring_.size() < kbd::kMaxPendingBytes) {
                ring_.push_back(byte);
            }  // a full ring drops the byte, which still does not reach the system
        }
    });
}

DriverStatus SimulatedKeyboardPort::Control(std::uint32_t code, std::span<const std::uint8_t> input,
                                            std::span<std::uint8_t> output, std::size_t& returned) {
    returned = 0;
    if (pulledAt >= 0 && Now() >= pulledAt) {
        return DriverStatus::Failed;
    }
    Collect();
    switch (code) {
        case kbd::IOCTL_KBD_WRITE_BYTE:
            if (input.empty()) {
                return DriverStatus::InvalidParameter;
            }
            if (Now() < controllerBusyUntil) {
                return DriverStatus::NotReady;
            }
            written.push_back(input[0]);
            if (device_ != nullptr) {
                device_->HostWrote(input.first(1), Now());
            }
            return DriverStatus::Ok;
        case kbd::IOCTL_KBD_SET_MODE: {
            if (input.size() != 4) {
                return DriverStatus::InvalidParameter;
            }
            const std::uint32_t mode = ByteReader(input).U32().value();
            if (mode == kbd::KBD_MODE_PACKET) {
                return DriverStatus::NotImplemented;
            }
            if (mode == kbd::KBD_MODE_PASS || mode == kbd::KBD_MODE_BYTES) {
                mode_ = mode;
            }
            ring_.clear();
            return DriverStatus::Ok;
        }
        case kbd::IOCTL_KBD_GET_MODE:
        case kbd::IOCTL_KBD_GET_VERSION:
            if (output.size() < 4) {
                return DriverStatus::InvalidParameter;
            }
            PutLittleEndian32(output,
                              code == kbd::IOCTL_KBD_GET_MODE ? mode_ : kbd::kNtDriverVersion);
            returned = 4;
            return DriverStatus::Ok;
        case kbd::IOCTL_KBD_READ_BYTES:
            returned = std::min(output.size(), ring_.size());
            std::copy_n(ring_.begin(), returned, output.begin());
            ring_.erase(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(returned));
            return DriverStatus::Ok;
        default:
            return DriverStatus::NotImplemented;
    }
}

}  // namespace zt::sim
