/*
 * Holds one SerialPort, the path it was opened with, and a DelayedClose whose callback is
 * CloseNow. openPath_ is empty whenever the port was closed here, so a path only matches while its
 * port is open.
 */
#include "comm/links/serial_link_port.h"

#include <algorithm>
#include <utility>

#include "base/errorcodes.h"

namespace zt {

SerialLinkPort::SerialLinkPort(Clock& clock, std::unique_ptr<SerialPort> port)
    : port_(std::move(port)), closer_(clock, kCloseDelayMs, [this] { CloseNow(); }) {}

SerialLinkPort::~SerialLinkPort() {
    // The timer's callback captures this, so the pending close is cancelled before the port is
    // closed directly.
    closer_.Cancel();
    CloseNow();
}

int SerialLinkPort::Acquire(const std::string& devicePath, bool& fresh) {
    fresh = false;
    // A close that is already due happens first, so that this open is a fresh one.
    closer_.CloseIfDue();
    // Keeps a pending close from shutting the port that is about to be reused.
    closer_.Cancel();
    // Example: Release on /dev/ttyUSB0, then Acquire of /dev/ttyUSB0 within 200 ms returns here
    // with fresh false; Acquire of /dev/ttyS0 instead closes ttyUSB0 and opens ttyS0.
    if (port_->IsOpen() && openPath_ == devicePath) {
        return rc::kOk;
    }
    CloseNow();
    const int opened = port_->Open(devicePath);
    // openPath_ stays empty from CloseNow, so the failed path never counts as open.
    if (opened != rc::kOk) {
        return opened;
    }
    openPath_ = devicePath;
    fresh = true;
    return rc::kOk;
}

void SerialLinkPort::Release() {
    if (port_->IsOpen()) {
        // No timer is armed when nothing is open, as after a failed Acquire.
        closer_.Start();
    }
}

void SerialLinkPort::CloseIfDue() {
    closer_.CloseIfDue();
}

void SerialLinkPort::CloseNow() {
    port_->Close();
    openPath_.clear();
}

int SerialLinkPort::Write(std::span<const std::uint8_t> bytes) {
    return port_->Write(bytes);
}

int SerialLinkPort::Read(std::span<std::uint8_t> buffer, std::size_t& delivered) {
    // A 1000-byte buffer is cut to its first 128; delivered counts only that part.
    return port_->Read(buffer.first(std::min(buffer.size(), kMaxReadChunk)), delivered);
}

int SerialLinkPort::WaitForInput(int maxMs) {
    return port_->WaitForInput(maxMs);
}

int SerialLinkPort::Purge() {
    return port_->Purge();
}

}  // namespace zt
