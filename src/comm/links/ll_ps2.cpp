/*
 * Carries bytes between the program and a device on the PS/2 keyboard port through the
 * keyboard-port driver. The constructor opens the driver once and ready_ records the outcome;
 * every public operation checks ready_ first. Open switches the driver to byte capture and Close
 * drains the device and switches back to pass-through, so an Open must be paired with a Close to
 * give the keyboard back. Writes go byte by byte with retries, and reads are single driver
 * requests whose count is clamped to the buffer.
 */
#include "comm/links/ll_ps2.h"

#include <algorithm>
#include <array>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/options.h"
#include "comm/placement.h"
#include "drivers/kbd_interface.h"
#include "drivers/kbd_port_driver.h"

namespace zt {
namespace {

// The link polls the controller and the ring at this step when it has to wait.
constexpr int kPollStepMs = 1;

}  // namespace

TPS2_LinkLayer::TPS2_LinkLayer(const LinkServices& services,
                               std::unique_ptr<KeyboardPortDriver> driver)
    : TAbstractLinkLayer("PS/2", "ps2_bmp", true, false),
      services_(services),
      driver_(std::move(driver)) {
    // A missing driver is not shown here: it surfaces as 1002/1003 when PS/2 is used.
    Initialize();
}

// The driver is closed only when Initialize opened it.
TPS2_LinkLayer::~TPS2_LinkLayer() {
    if (ready_) {
        driver_->Close();
    }
}

// Closes a driver opened earlier before trying again, so calling this twice never leaves two opens
// behind; ready_ stays false if the new open fails.
int TPS2_LinkLayer::Initialize() {
    if (ready_) {
        driver_->Close();
    }
    ready_ = false;
    // The NT driver's device is the one a current system would carry.
    if (!driver_->Open(kbd::kNtDevicePath)) {
        return rc::kDriverMissing;
    }
    ready_ = true;
    return rc::kOk;
}

int TPS2_LinkLayer::Open(const TAbstractDevicePlacement& /*placement*/) {
    if (!ready_) {
        return rc::kDriverNotOpen;
    }
    // Capture mode makes the driver keep the keyboard's bytes for Read instead of passing them to
    // the system.
    return SetMode(kbd::KBD_MODE_BYTES);
}

int TPS2_LinkLayer::Close() {
    if (!ready_) {
        return rc::kDriverNotOpen;
    }
    // The device's remaining answer is read and thrown away before the keyboard goes back to the
    // system.
    Drain();
    return SetMode(kbd::KBD_MODE_PASS);
}

int TPS2_LinkLayer::Write(std::span<const std::uint8_t> bytes) {
    if (!ready_) {
        return rc::kDriverNotOpen;
    }
    // Bytes go one at a time; on the first refused byte the earlier ones have already been sent
    // and the error is returned as is.
    for (const std::uint8_t byte : bytes) {
        const int written = WriteByte(byte);
        if (written != rc::kOk) {
            return written;
        }
        // With the PS2Compatibility option the pause follows every byte, the last one included: 10
        // bytes add 50 ms.
        if (services_.options.PS2Compatibility) {
            services_.clock.SleepMs(kSafeModePauseMs);
        }
    }
    return rc::kOk;
}

int TPS2_LinkLayer::WriteByte(std::uint8_t byte) {
    const std::array<std::uint8_t, 1> input{byte};
    const std::int64_t firstAttempt = services_.clock.NowMs();
    // Retries a refused byte every kPollStepMs until more than kByteRetryMs have passed since the
    // first attempt, about 100 tries, then reports a failed transfer.
    for (;;) {
        std::size_t returned = 0;
        if (driver_->Control(kbd::IOCTL_KBD_WRITE_BYTE, input, {}, returned) == DriverStatus::Ok) {
            return rc::kOk;
        }
        // The controller is busy while it still handles the previous byte.
        if (services_.clock.NowMs() - firstAttempt > kByteRetryMs) {
            return rc::kTransferFailed;
        }
        services_.clock.SleepMs(kPollStepMs);
    }
}

int TPS2_LinkLayer::Read(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    delivered = 0;
    if (!ready_) {
        return rc::kDriverNotOpen;
    }
    return ReadBytes(buffer, delivered) ? rc::kOk : rc::kDriverRequestFailed;
}

int TPS2_LinkLayer::Purge() {
    if (!ready_) {
        return rc::kDriverNotOpen;
    }
    // One read request sized to the driver's ring takes whatever it holds; the bytes are dropped.
    std::array<std::uint8_t, kbd::kRingSize> scratch{};
    std::size_t dropped = 0;
    return ReadBytes(scratch, dropped) ? rc::kOk : rc::kDriverRequestFailed;
}

void TPS2_LinkLayer::Drain() {
    if (!ready_) {
        return;
    }
    Clock& clock = services_.clock;
    const std::int64_t limit = clock.NowMs() + kDrainLimitMs;
    std::int64_t lastByte = clock.NowMs();
    // Stops when kDrainSilenceMs pass with no byte, when kDrainLimitMs pass in all, or when a read
    // fails; each byte that arrives restarts the silence count.
    while (clock.NowMs() - lastByte < kDrainSilenceMs && clock.NowMs() < limit) {
        std::array<std::uint8_t, 1> byte{};
        std::size_t got = 0;
        if (!ReadBytes(byte, got)) {
            break;
        }
        if (got > 0) {
            lastByte = clock.NowMs();
        } else {
            clock.SleepMs(kPollStepMs);
        }
    }
    // Whatever reached the ring after the last one-byte read is dropped too.
    Purge();
}

int TPS2_LinkLayer::EnumeratePlacements(TDevicePlacementList& placements) {
    placements.Clear();
    // There is one keyboard port, so the list always holds exactly one placement.
    placements.Add(std::make_unique<TPS2DevicePlacement>());
    return rc::kOk;
}

bool TPS2_LinkLayer::OpenNeedsAuthorization() const {
    // A link without an open driver never asks for authorization.
    return ready_ && driver_->NeedsAuthorization();
}

int TPS2_LinkLayer::SetMode(std::uint32_t mode) {
    // The mode goes to the driver as four bytes, lowest byte first.
    const std::array<std::uint8_t, 4> input{
        static_cast<std::uint8_t>(mode), static_cast<std::uint8_t>(mode >> 8),
        static_cast<std::uint8_t>(mode >> 16), static_cast<std::uint8_t>(mode >> 24)};
    std::size_t returned = 0;
    return driver_->Control(kbd::IOCTL_KBD_SET_MODE, input, {}, returned) == DriverStatus::Ok
               ? rc::kOk
               : rc::kDriverRequestFailed;
}

bool TPS2_LinkLayer::ReadBytes(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    delivered = 0;
    std::size_t returned = 0;
    if (driver_->Control(kbd::IOCTL_KBD_READ_BYTES, {}, buffer, returned) != DriverStatus::Ok) {
        return false;
    }
    // Never trust the driver to stay inside the buffer it was given.
    delivered = std::min(returned, buffer.size());
    return true;
}

}  // namespace zt
