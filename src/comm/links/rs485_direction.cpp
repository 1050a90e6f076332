#include "comm/links/rs485_direction.h"

#include "base/errorcodes.h"

namespace zt {

int Rs485Direction::Enable(SerialLineControl& lines) {
    if (mode_ != Mode::Off) {
        return rc::kOk;
    }
    if (lines.EnterRs485Mode()) {
        mode_ = Mode::Kernel;
        return rc::kOk;
    }
    // RTS low: the converter listens until the program sends.
    if (lines.SetRts(false)) {
        mode_ = Mode::AroundWrites;
        return rc::kOk;
    }
    return rc::kNoDirectionControl;
}

void Rs485Direction::Disable(SerialLineControl& lines) {
    if (mode_ == Mode::Kernel) {
        lines.LeaveRs485Mode();
    }
    mode_ = Mode::Off;
}

bool Rs485Direction::BeforeWrite(SerialLineControl& lines) {
    return mode_ != Mode::AroundWrites || lines.SetRts(true);
}

bool Rs485Direction::AfterWrite(SerialLineControl& lines) {
    if (mode_ != Mode::AroundWrites) {
        return true;
    }
    // RTS may drop only once the last bit has left the port; it drops in any case, so that
    // the converter listens for the answer.
    const bool drained = lines.DrainOutput();
    return lines.SetRts(false) && drained;
}

}  // namespace zt
