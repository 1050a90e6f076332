/*
 * Implements the protocol-backed communication layer and the session that one operation keeps on
 * the device. Each clean-up step acts only on what the flags begun_ and programming_ and the
 * layer's Opened record, so the destructor's Abandon repeats nothing that was already done.
 */
#include "comm/dc_protocol.h"

#include <algorithm>
#include <climits>

#include "base/errorcodes.h"
#include "comm/deviceinfo.h"
#include "comm/pl_template.h"

namespace zt {
namespace {

int ProgressValue(std::size_t value) {
    // Clamps sizes to the progress callback's int range; larger values are reported as INT_MAX.
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

}  // namespace

TProtocolCommunicationLayer::TProtocolCommunicationLayer(TAbstractProtocolLayer* protocol)
    : ProtocolLayer(protocol) {}

int TProtocolCommunicationLayer::CloseProtocol() {
    int result = rc::kOk;
    if (Opened) {
        result = ProtocolLayer->Close();
    }
    // Cleared even when the close fails, so a second call does not close again.
    Opened = false;
    return result;
}

int TProtocolCommunicationLayer::OpenProtocol(const TDeviceInfo& device) {
    if (ProtocolLayer == nullptr) {
        return rc::kNotSupported;
    }
    if (device.Placement == nullptr) {
        return rc::kWrongPlacement;
    }
    const int opened = ProtocolLayer->Open(*device.Placement);
    // Opened records only a successful open, so a failed one is never closed.
    Opened = opened == rc::kOk;
    return opened;
}

void TProtocolCommunicationLayer::Session::Begin(bool writing) {
    ReportProgress(progress_, kProgressBegin, 0, 0);
    if (writing) {
        ReportProgress(progress_, kProgressAfterBegin, 0, 0);
    }
    begun_ = true;
}

int TProtocolCommunicationLayer::Session::Open(const TDeviceInfo& device, bool programming) {
    const int opened = layer_.OpenProtocol(device);
    // A failed open, or a session without programming, returns here without setting programming_.
    if (opened != rc::kOk || !programming) {
        return opened;
    }
    // A lost answer may still have put the device into programming mode, so the attempt
    // alone calls for leaving it again.
    programming_ = true;
    return Protocol().EnterProgramming();
}

bool TProtocolCommunicationLayer::Session::Step(std::size_t position, std::size_t total) {
    return ReportProgress(progress_, kProgressStep, ProgressValue(position), ProgressValue(total));
}

int TProtocolCommunicationLayer::Session::ReadInSteps(std::uint32_t address,
                                                      std::span<std::uint8_t> data) {
    constexpr std::size_t kStep = 16;
    for (std::size_t offset = 0; offset < data.size(); offset += kStep) {
        // The last chunk may be short: 40 bytes are read as 16, 16 and 8, reporting 16, 32 and 40
        // of 40.
        const std::size_t count = std::min(kStep, data.size() - offset);
        const int read = Protocol().ReadMemory(address + static_cast<std::uint32_t>(offset),
                                               data.subspan(offset, count));
        if (read != rc::kOk) {
            return read;
        }
        if (!Step(offset + count, data.size())) {
            return rc::kCancelled;
        }
    }
    return rc::kOk;
}

void TProtocolCommunicationLayer::Session::End() {
    if (begun_) {
        begun_ = false;
        ReportProgress(progress_, kProgressEnd, 0, 0);
    }
}

int TProtocolCommunicationLayer::Session::Leave() {
    // There is nothing to leave when programming mode was never attempted, or when the protocol is
    // no longer open to carry the command.
    if (!programming_ || !layer_.Opened) {
        return rc::kOk;
    }
    // Cleared before the command, so a failing leave is not sent again.
    programming_ = false;
    return Protocol().LeaveProgramming();
}

int TProtocolCommunicationLayer::Session::Close() {
    programming_ = false;
    return layer_.CloseProtocol();
}

void TProtocolCommunicationLayer::Session::Abandon() {
    // The order matters: the leave needs the protocol still open, and the window closes last.
    Leave();
    Close();
    End();
}

}  // namespace zt
