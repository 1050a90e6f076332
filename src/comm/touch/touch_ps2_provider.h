#pragma once

#include <string>

#include "comm/touch/touch_manager.h"
#include "comm/tunnel/keyboard_search.h"
#include "comm/tunnel/module_progress.h"
#include "comm/tunnel/module_tunnel.h"

namespace zt {

class Pump;
class TAbstractProtocolLayer;

// The codes with which the touch-memory provider tells its progress window what happens.
inline constexpr int kTouchNotifyPutKey = 0x3000;     // waiting for the key to be touched
inline constexpr int kTouchNotifyFinding = 0x3001;    // searching for the keyboard
inline constexpr int kTouchNotifySettingUp = 0x3002;  // switching the reader on
inline constexpr int kTouchNotifyWaiting = 0x3003;    // still waiting: only pumps, asks for Cancel

// Drives the touch-memory progress window: the shared notifications, and the key picture with
// "Touch Key" while the reader waits (0x3000).
class TTouchProgressNotifier final : public ModuleProgressNotifier {
  public:
    // The window must outlive the notifier.
    TTouchProgressNotifier(ModuleWindow& window, Pump& pump);

  protected:
    void ShowOwn(int code, int value) override;
};

// The touch-memory key reader of a VANT-II keyboard on PS/2, reached through three tunnel
// commands of the keyboard's frame protocol "[PR]ZEPT PS/2": it switches the reader on, waits
// for a key to be touched and reads the key's identifier, in the touch-memory progress window
// with its Cancel button. The provider shows no message: the user dialog does.
class TKovra_Touch_Provider final : public TAbstractTouchProvider {
  public:
    static constexpr const char* kName = "Kovra PS/2 Touch provider";
    static constexpr std::uint8_t kReaderSwitch = 0x16;
    static constexpr std::uint8_t kReadKey = 0x17;
    static constexpr std::uint8_t kReaderStatus = 0x18;
    static constexpr std::size_t kKeySize = 8;
    // A key must follow within this long after the reader last showed life.
    static constexpr int kKeyQuietMs = 5500;

    // The window's texts; start-up registers them once.
    static void RegisterTexts();

    // Finds the protocol layer by its name in the communication manager; without it every
    // read answers 3002.
    explicit TKovra_Touch_Provider(const ModuleProviderServices& services);

    // Searches the PS/2 port for a keyboard with a touch-memory reader, switches the reader
    // on, waits for a key and switches the reader off again. 3004 when no keyboard answers,
    // 6003 when the keyboards found have no reader, 6002 when no key comes (a reader that
    // stays busy is given up after kModuleWaitLimitMs), 3003 for a status or key answer of
    // the wrong length, 1 on Cancel; a failure to switch the reader off after a good read is
    // the result, and the key is then dropped.
    int ReadKey(std::string& key) override;

  private:
    int Notify(int code);
    int SwitchReader(bool on);
    int WaitForKey(std::string& key);

    ModuleProviderServices services_;
    TAbstractProtocolLayer* protocol_;
    UiModuleWindow window_;
    TTouchProgressNotifier notifier_;
};

}  // namespace zt
