/*
 * Progress reporting of a catalogue row: codes from a communication layer drive the progress
 * window through the row's UI services and event pump, and a lambda binds the row for callers that
 * take a plain callback.
 */
#include "comm/proj_info.h"

#include <algorithm>

#include "base/clock.h"
#include "base/ui_services.h"

namespace zt {

TProjectInfo::TProjectInfo(UiServices& ui, Pump& pump) : ui_(ui), pump_(pump) {}

TProjectInfo::~TProjectInfo() = default;

bool TProjectInfo::HasFeature(int /*kind*/) const {
    return false;
}

bool TProjectInfo::Progress(int code, int position, int total) {
    switch (code) {
        case kProgressStep:
            if (total != 0) {
                // Computed in 64 bits so that position * 100 cannot overflow an int, then clamped:
                // position 3 of total 4 gives 75, position 5 of total 4 gives 100.
                const std::int64_t percent = static_cast<std::int64_t>(position) * 100 / total;
                ui_.SetProgressPercent(static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100)));
            }
            // Events first, so that a Cancel click waiting in the queue counts now.
            pump_.ProcessEvents();
            return !ui_.ProgressCancelled();
        case kProgressBegin:
            ui_.ShowProgressForm();
            break;
        case kProgressEnd:
            ui_.HideProgressForm();
            break;
        default:
            break;
    }
    pump_.ProcessEvents();
    return true;
}

ProgressCallback TProjectInfo::BoundProgress() {
    return [this](int code, int position, int total) { return Progress(code, position, total); };
}

}  // namespace zt
