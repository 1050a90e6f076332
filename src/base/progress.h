#pragma once

#include <functional>

namespace zt {

// Codes of the progress callback that long operations (uploads, downloads, firmware
// updates, the fingerprint and touch-memory providers) report through.
inline constexpr int kProgressStep = 0x1000;        // position of total
inline constexpr int kProgressAfterBegin = 0x1002;  // sent right after begin; ignored by rows
inline constexpr int kProgressBegin = 0x1004;       // show a progress window
inline constexpr int kProgressEnd = 0x1005;         // close it

// (code, position, total) -> false when the user asked to cancel. An empty function means
// that nobody listens.
using ProgressCallback = std::function<bool(int code, int position, int total)>;

// Calls the callback when there is one; without a listener nothing is ever cancelled.
inline bool ReportProgress(const ProgressCallback& callback, int code, int position, int total) {
    return callback ? callback(code, position, total) : true;
}

}  // namespace zt
