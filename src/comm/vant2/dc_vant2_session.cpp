/*
 * The session's methods keep two flags: begun_ makes the end of progress be reported once, and
 * programming_ makes programming mode be left once. Abandon leaves programming mode while the
 * protocol is still open, then closes it, then ends the progress. Close clears programming_, so a
 * later Leave does not talk to a closed protocol.
 */
#include "comm/vant2/dc_vant2_session.h"

#include <algorithm>
#include <climits>

#include "base/errorcodes.h"
#include "comm/pl_template.h"

namespace zt {
namespace {

// Sizes above INT_MAX are reported as INT_MAX, since the progress callback takes int.
int ProgressValue(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

}  // namespace

void TVant2Abstract_CommunicationLayer::Session::Begin(bool writing) {
    ReportProgress(progress_, kProgressBegin, 0, 0);
    if (writing) {
        // A writing session reports one more stage after the begin.
        ReportProgress(progress_, kProgressAfterBegin, 0, 0);
    }
    begun_ = true;
}

int TVant2Abstract_CommunicationLayer::Session::Open(const TDeviceInfo& device, bool programming) {
    const int opened = layer_.OpenProtocol(device);
    if (opened != rc::kOk || !programming) {
        return opened;
    }
    // A lost answer may still have put the device into programming mode, so the attempt
    // alone calls for leaving it again.
    programming_ = true;
    return Protocol().EnterProgramming();
}

bool TVant2Abstract_CommunicationLayer::Session::Step(std::size_t position, std::size_t total) {
    // Returns the callback's answer, which the caller uses to decide whether to go on.
    return ReportProgress(progress_, kProgressStep, ProgressValue(position), ProgressValue(total));
}

void TVant2Abstract_CommunicationLayer::Session::End() {
    // Ends the progress only after a Begin, and only once.
    if (begun_) {
        begun_ = false;
        ReportProgress(progress_, kProgressEnd, 0, 0);
    }
}

int TVant2Abstract_CommunicationLayer::Session::Leave() {
    // There is nothing to leave when programming mode was never attempted or the protocol is
    // already closed.
    if (!programming_ || !layer_.Opened) {
        return rc::kOk;
    }
    // Cleared before the request, so a failed leave is not tried again.
    programming_ = false;
    return Protocol().LeaveProgramming();
}

void TVant2Abstract_CommunicationLayer::Session::Close() {
    programming_ = false;
    layer_.CloseProtocol();
}

void TVant2Abstract_CommunicationLayer::Session::Abandon() {
    // Leave's result is dropped, and it must come before Close because it needs the open protocol.
    Leave();
    Close();
    End();
}

}  // namespace zt
