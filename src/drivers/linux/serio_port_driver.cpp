#include "drivers/linux/serio_port_driver.h"

#include <array>
#include <chrono>

#include "base/clock.h"
#include "drivers/kbd_interface.h"
#include "drivers/kbd_io_buffers.h"
#include "drivers/kbd_results.h"

namespace zt {
namespace {

using kbdport::RawPort;

// The kernel queues at most 63 bytes; a few reads of this size empty it.
constexpr std::size_t kReadChunk = 64;
constexpr int kMaxReadsPerDrain = 16;
// The owed acknowledgements are bounded like everything device data drives.
constexpr std::size_t kMaxOwedAcknowledgements = 64;
constexpr int kReaderWaitMs = 20;

}  // namespace

SerioKeyboardPortDriver::SerioKeyboardPortDriver(Clock& clock,
                                                 std::unique_ptr<kbdport::PortHelper> helper,
                                                 Settings settings)
    : clock_(clock),
      helper_(std::move(helper)),
      settings_(settings),
      core_(controller_, keyboardPath_) {
    core_.Control(kov9x::SystemMessage::DynamicInit);
}

SerioKeyboardPortDriver::~SerioKeyboardPortDriver() {
    Close();
}

bool SerioKeyboardPortDriver::Open(std::string_view devicePath) {
    if (devicePath != kbd::kNtDevicePath && devicePath != kbd::kWin9xDevicePath) {
        return false;
    }
    Close();
    {
        std::scoped_lock guard(mutex_);
        open_ = helper_->Available();
        if (!open_) {
            return false;
        }
    }
    if (settings_.readerThread) {
        stopReader_ = false;
        reader_ = std::thread([this] { ReaderLoop(); });
    }
    return true;
}

void SerioKeyboardPortDriver::Close() {
    StopReader();
    std::scoped_lock guard(mutex_);
    if (port_) {
        ReleaseLocked();
    }
    open_ = false;
}

bool SerioKeyboardPortDriver::NeedsAuthorization() const {
    return helper_->NeedsAuthorization();
}

bool SerioKeyboardPortDriver::Holding() {
    std::scoped_lock guard(mutex_);
    return port_ != nullptr;
}

DriverStatus SerioKeyboardPortDriver::Control(std::uint32_t code,
                                              std::span<const std::uint8_t> input,
                                              std::span<std::uint8_t> output,
                                              std::size_t& returned) {
    returned = 0;
    std::unique_lock lock(mutex_);
    // Nothing reaches a driver that is not open, and a request made while the helper still
    // asks for the password (from an event handled meanwhile) is refused, not nested.
    if (!open_ || acquiring_) {
        return DriverStatus::Failed;
    }
    ServiceLocked();
    KeepAliveLocked();
    switch (code) {
        case kbd::IOCTL_KBD_SET_MODE:
            return SetMode(lock, input);
        case kbd::IOCTL_KBD_WRITE_BYTE:
            if (!port_ || revoked_) {
                return DriverStatus::Failed;
            }
            break;
        case kbd::IOCTL_KBD_READ_BYTES:
        case kbd::IOCTL_KBD_READ_PACKET:
            if (revoked_) {
                return DriverStatus::Failed;
            }
            break;
        default:
            break;
    }
    const DriverStatus status = CoreControl(code, input, output, returned);
    if (revoked_) {
        return DriverStatus::Failed;  // the port went away under this very request
    }
    if (code == kbd::IOCTL_KBD_WRITE_BYTE && status == DriverStatus::Ok &&
        settings_.dropAcknowledgements) {
        if (owedAcknowledgements_.size() == kMaxOwedAcknowledgements) {
            owedAcknowledgements_.pop_front();
        }
        owedAcknowledgements_.push_back(clock_.NowMs());
    }
    return status;
}

DriverStatus SerioKeyboardPortDriver::CoreControl(std::uint32_t code,
                                                  std::span<const std::uint8_t> input,
                                                  std::span<std::uint8_t> output,
                                                  std::size_t& returned) {
    kov9x::DeviceIoParams params{code, input, output, 0};
    const std::uint32_t error = core_.Control(kov9x::SystemMessage::W32DeviceIoControl, &params);
    returned = params.returned;
    return kbd::FromWin9xError(error);
}

DriverStatus SerioKeyboardPortDriver::SetMode(std::unique_lock<std::mutex>& lock,
                                              std::span<const std::uint8_t> input) {
    std::size_t returned = 0;
    if (input.size() < 4 || kbd::ReadU32(input) > kbd::KBD_MODE_PACKET) {
        return CoreControl(kbd::IOCTL_KBD_SET_MODE, input, {}, returned);  // the core refuses
    }
    const std::uint32_t mode = kbd::ReadU32(input);
    if (mode == kbd::KBD_MODE_PASS) {
        revoked_ = false;
        if (port_) {
            releaseAt_ = clock_.NowMs() + settings_.lingerMs;
        }
        return CoreControl(kbd::IOCTL_KBD_SET_MODE, input, {}, returned);
    }
    releaseAt_.reset();
    if (!port_ && !AcquireLocked(lock)) {
        return DriverStatus::Failed;
    }
    revoked_ = false;
    return CoreControl(kbd::IOCTL_KBD_SET_MODE, input, {}, returned);
}

bool SerioKeyboardPortDriver::AcquireLocked(std::unique_lock<std::mutex>& lock) {
    // The first acquisition starts the helper, which may ask for a password: the lock is not
    // held meanwhile, so that the reader thread and the user interface go on.
    acquiring_ = true;
    lock.unlock();
    std::unique_ptr<RawPort> port = helper_->Acquire();
    lock.lock();
    acquiring_ = false;
    if (!port) {
        return false;
    }
    port_ = std::move(port);
    lastKeepAlive_ = clock_.NowMs();
    owedAcknowledgements_.clear();
    portChanged_.notify_all();
    return true;
}

void SerioKeyboardPortDriver::ReleaseLocked() {
    releaseAt_.reset();
    port_.reset();
    owedAcknowledgements_.clear();
    helper_->Release();
}

void SerioKeyboardPortDriver::KeepAliveLocked() {
    if (!port_ || clock_.NowMs() - lastKeepAlive_ < settings_.keepAliveMs) {
        return;
    }
    lastKeepAlive_ = clock_.NowMs();
    if (!helper_->KeepAlive()) {
        RevokedLocked();
    }
}

void SerioKeyboardPortDriver::Service() {
    std::scoped_lock guard(mutex_);
    if (!acquiring_) {
        ServiceLocked();
    }
}

void SerioKeyboardPortDriver::KeepAlive() {
    std::scoped_lock guard(mutex_);
    // While the helper still asks for the password, nothing is held yet.
    if (open_ && !acquiring_) {
        ServiceLocked();
        KeepAliveLocked();
    }
}

void SerioKeyboardPortDriver::ServiceLocked() {
    DrainLocked();
    if (releaseAt_ && clock_.NowMs() >= *releaseAt_) {
        ReleaseLocked();
    }
}

void SerioKeyboardPortDriver::DrainLocked() {
    std::array<std::uint8_t, kReadChunk> chunk{};
    for (int reads = 0; port_ && reads < kMaxReadsPerDrain; ++reads) {
        std::size_t count = 0;
        const RawPort::Io io = port_->Read(chunk, count);
        if (io == RawPort::Io::Gone) {
            RevokedLocked();
            return;
        }
        if (io != RawPort::Io::Ok || count == 0) {
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!IsOwedAcknowledgement(chunk[i])) {
                // Through the driver's keyboard filter, as the interrupt would hand it over.
                keyboardPath_.Deliver(chunk[i]);
            }
        }
    }
}

void SerioKeyboardPortDriver::RevokedLocked() {
    port_.reset();
    releaseAt_.reset();
    owedAcknowledgements_.clear();
    helper_->Release();
    // Only a capture that was on notices; after mode 0 the port was on its way back anyway.
    revoked_ = core_.Mode() != kbd::KBD_MODE_PASS;
}

bool SerioKeyboardPortDriver::IsOwedAcknowledgement(std::uint8_t byte) {
    const std::int64_t now = clock_.NowMs();
    while (!owedAcknowledgements_.empty() &&
           now - owedAcknowledgements_.front() > settings_.acknowledgementWindowMs) {
        owedAcknowledgements_.pop_front();
    }
    if (byte != kAcknowledge || owedAcknowledgements_.empty()) {
        return false;
    }
    owedAcknowledgements_.pop_front();
    return true;
}

bool SerioKeyboardPortDriver::RawPortController::WriteData(std::uint8_t byte) {
    // Called by the core under the owner's lock.
    if (!owner_.port_) {
        return false;
    }
    switch (owner_.port_->Write(byte)) {
        case RawPort::Io::Ok:
            return true;
        case RawPort::Io::Gone:
            owner_.RevokedLocked();
            return false;
        default:
            return false;
    }
}

void SerioKeyboardPortDriver::ReaderLoop() {
    while (!stopReader_) {
        std::shared_ptr<RawPort> port;
        {
            // Nothing to do while the port is not held.
            std::unique_lock lock(mutex_);
            portChanged_.wait(lock, [this] { return stopReader_ || port_ != nullptr; });
            port = port_;
        }
        if (!port) {
            continue;
        }
        // The port stays open while this copy waits on it, even when it is let go meanwhile.
        if (!port->WaitReadable(kReaderWaitMs)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kReaderWaitMs));
        }
        Service();
    }
}

void SerioKeyboardPortDriver::StopReader() {
    if (!reader_.joinable()) {
        return;
    }
    {
        std::scoped_lock guard(mutex_);
        stopReader_ = true;
        portChanged_.notify_all();
    }
    reader_.join();
}

}  // namespace zt
