#pragma once

#include "base/sharedstrings.h"
#include "editors/capture/captureTexts.h"

namespace zt::bench {

// The capture edits' items look up the texts of the run: registered once for all the
// benchmarks of a program.
inline void RegisterCaptureTextsOnce() {
    static const bool registered = [] {
        RegisterSharedStrings();
        RegisterCaptureTexts();
        return true;
    }();
    (void)registered;
}

}  // namespace zt::bench
