/*
 * Implements the PS/2 touch-memory reader and its progress window. ReadKey runs a chain of steps:
 * progress begin, keyboard search and open, holding the device busy, switching the reader on,
 * notifications, then polling for a key. Each step runs only while all earlier ones succeeded, and
 * afterwards ReadKey undoes only what it set up. WaitForKey polls the reader's status through
 * tunnel commands until a key is ready, the wait lapses or Cancel is pressed. The text ids
 * registered at start-up are shared through a file-level table.
 */
#include "comm/touch/touch_ps2_provider.h"

#include <array>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/progress.h"
#include "comm/comm_manager.h"
#include "comm/device_busy.h"
#include "comm/frames/pl_zept.h"
#include "comm/pl_template.h"
#include "comm/proj_info.h"

namespace zt {
namespace {

constexpr const char* kKeyPicture = "touch_jpg";

// What the reader's status byte says besides "a key is waiting".
constexpr std::uint8_t kNoKey = 0x00;
// A busy status keeps the wait alive but never triggers a key read.
constexpr std::uint8_t kReaderBusy = 0xFF;

struct TextIds {
    int putKey = -1;
    ModuleProgressNotifier::TextIds window;
};

// putKey stays -1 until RegisterTexts runs, so registration must come before the first read shows
// its texts.
TextIds ids;

}  // namespace

void TKovra_Touch_Provider::RegisterTexts() {
    ids.putKey = RegisterText("Touch Key", "Приложите Touch ключ");
    ids.window.settingUp = RegisterText("Setting-up of parameters", "Установка параметров");
    ids.window.finding = RegisterText("Finding Kovra Touch device", "Поиск Touch модуля");
    ids.window.dataTransfer = RegisterText("Data transfer", "Передача данных");
}

TTouchProgressNotifier::TTouchProgressNotifier(ModuleWindow& window, Pump& pump)
    : ModuleProgressNotifier(window, pump, Codes{kTouchNotifyFinding, kTouchNotifySettingUp},
                             ids.window) {}

void TTouchProgressNotifier::ShowOwn(int code, int /*value*/) {
    if (code == kTouchNotifyPutKey) {
        Window().SetPicture(kKeyPicture);
        Window().SetComment(Text(ids.putKey));
    }
}

TKovra_Touch_Provider::TKovra_Touch_Provider(const ModuleProviderServices& services)
    : TAbstractTouchProvider(kName),
      services_(services),
      protocol_(services.comm.ProtocolLayers.FindByName(TZEPT_PS2_ProtocolLayer::kName)),
      window_(services.ui, kTouchWindowCalls),
      notifier_(window_, services.pump) {}

int TKovra_Touch_Provider::Notify(int code) {
    // Cancel in the window becomes rc::kCancelled, which stops every later step of ReadKey's
    // chain.
    return notifier_.Notify(code, 0) == WindowAnswer::Cancel ? rc::kCancelled : rc::kOk;
}

int TKovra_Touch_Provider::SwitchReader(bool on) {
    const std::array<std::uint8_t, 1> state{static_cast<std::uint8_t>(on ? 1 : 0)};
    return TunnelCommand(*protocol_, kReaderSwitch, state);
}

int TKovra_Touch_Provider::ReadKey(std::string& key) {
    key.clear();
    if (protocol_ == nullptr) {
        return rc::kNoTransport;
    }
    // The window shows not connected until the reader has been switched on.
    notifier_.SetConnected(false);
    bool keyboardOpen = false;
    bool readerOn = false;
    std::optional<BusyGuard> busy;
    int result = Notify(kProgressBegin);
    if (result == rc::kOk) {
        result = Notify(kTouchNotifyFinding);
    }
    if (result == rc::kOk) {
        result = OpenKeyboardWithFeature(services_, *protocol_, kFeatureTouchMemory,
                                         rc::kNoTouchReader);
        keyboardOpen = result == rc::kOk;
    }
    if (result == rc::kOk) {
        // The search let the device go; this read holds it from here to its end.
        busy.emplace(services_.comm.Busy());
        result = SwitchReader(true);
        readerOn = result == rc::kOk;
    }
    if (result == rc::kOk) {
        // Notifying again after the reader is on lets the window update and gives Cancel another
        // chance before setup continues.
        result = Notify(kTouchNotifyFinding);
    }
    if (result == rc::kOk) {
        result = Notify(kTouchNotifySettingUp);
        notifier_.SetConnected(true);
    }
    if (result == rc::kOk) {
        result = Notify(kTouchNotifyPutKey);
    }
    if (result == rc::kOk) {
        result = WaitForKey(key);
    }
    // Clean-up touches only what this read switched on and opened.
    if (readerOn) {
        const int off = SwitchReader(false);
        // After a good read, the switch-off code becomes the result, so a failed switch-off fails
        // the read. An earlier failure keeps its own code.
        result = result != rc::kOk ? result : off;
    }
    if (keyboardOpen) {
        // Close's result is ignored and never changes the read's result.
        protocol_->Close();
    }
    // Sent on every path, including Cancel and failures, so the window always receives the end of
    // progress.
    notifier_.Notify(kProgressEnd, 0);
    if (result != rc::kOk) {
        key.clear();
    }
    return result;
}

int TKovra_Touch_Provider::WaitForKey(std::string& key) {
    // Renew restarts the quiet window whenever the reader reports any status other than kNoKey.
    ModuleWait wait(services_.clock, kKeyQuietMs);
    while (!wait.Over()) {
        std::vector<std::uint8_t> status;
        int result = TunnelCommand(*protocol_, kReaderStatus, {}, &status);
        // The status must be exactly one byte. Any other size becomes rc::kDeviceError, which also
        // keeps front() off an empty vector.
        if (result == rc::kOk && status.size() != 1) {
            result = rc::kDeviceError;
        }
        if (result != rc::kOk) {
            return result;
        }
        if (status.front() != kNoKey) {
            wait.Renew();
        }
        // Any other status, for example 0x01, means a key is waiting, so it is read at once.
        if (status.front() != kNoKey && status.front() != kReaderBusy) {
            std::vector<std::uint8_t> bytes;
            result = TunnelCommand(*protocol_, kReadKey, {}, &bytes);
            // The key answer must hold exactly kKeySize bytes; they go into the string unchanged.
            if (result == rc::kOk && bytes.size() != kKeySize) {
                result = rc::kDeviceError;
            }
            if (result == rc::kOk) {
                key.assign(bytes.begin(), bytes.end());
            }
            return result;
        }
        // Each idle poll lets the window pump events and notice Cancel before pausing.
        if (Notify(kTouchNotifyWaiting) != rc::kOk) {
            return rc::kCancelled;
        }
        services_.clock.SleepMs(kModulePollPauseMs);
    }
    // Reached only when the quiet window lapses without a key being read.
    return rc::kTouchFailed2;
}

}  // namespace zt
