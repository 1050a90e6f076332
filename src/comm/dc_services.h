#pragma once

#include <functional>

namespace zt {

class Clock;
class DeviceBusy;
class TKYNData;
class TOptionsBatch;
class UiServices;

// What the communication layers use besides their protocol layer.
struct CommunicationServices {
    UiServices& ui;
    Clock& clock;
    // VerifyData and ShowTestWindow, read when an upload needs them.
    const TOptionsBatch& options;
    // Held for a whole upload, download, information request or firmware update.
    DeviceBusy& busy;
    // Writes a fingerprint module's users into the keyboard, over the open protocol in
    // programming mode; none while the program has no fingerprint provider.
    std::function<int(const TKYNData& users)> uploadFingerprintUsers;
};

}  // namespace zt
