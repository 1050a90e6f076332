#pragma once

#include <memory>
#include <string>

#include "comm/fingerprint/fp_guidance.h"
#include "comm/fingerprint/fp_manager.h"
#include "comm/tunnel/keyboard_search.h"
#include "comm/tunnel/module_tunnel.h"

namespace zt {

class TAbstractProtocolLayer;
class TFpChannel;
class TKYNData;

// The KYN fingerprint module inside a VANT-II or ZEPT keyboard on PS/2, reached through the
// tunnel commands of the keyboard's frame protocol "[PR]ZEPT PS/2". It takes finger templates
// for the user dialog and writes a project's users into the module during a keyboard upload,
// showing its progress, the module's guidance and a Cancel button in the search progress
// window. The provider shows no message: its callers do.
class TKovra_FP_Provider final : public TAbstractFPProvider {
  public:
    static constexpr const char* kName = "Kovra PS/2 fingerprint provider";

    // Finds the protocol layer by its name in the communication manager; without it every
    // operation answers 3002.
    explicit TKovra_FP_Provider(const ModuleProviderServices& services);
    ~TKovra_FP_Provider() override;

    // Searches the PS/2 port for a keyboard with a fingerprint module, takes a finger's
    // template there and lets the keyboard go again. 3004 when no keyboard answers, 5003 when
    // the keyboards found have no fingerprint module, 5001 for a module that answers what it
    // should not, 5002 for one that falls quiet (or works past the capture time), 1 on Cancel.
    int Capture(std::string& fingerTemplate) override;

    // Replaces the module's users by the part's, in order: each user's template, then the data
    // that ties it to the user's place in the list. Runs over the keyboard's protocol, which
    // the caller holds open (in programming mode) and keeps open; the device is the caller's.
    int UploadUsers(const TKYNData& part);

  private:
    class Session;

    ModuleProviderServices services_;
    TAbstractProtocolLayer* protocol_;
    std::unique_ptr<TFpChannel> channel_;
    UiModuleWindow window_;
    TFPProgressNotifier notifier_;
    ModuleNotify notify_;
};

}  // namespace zt
