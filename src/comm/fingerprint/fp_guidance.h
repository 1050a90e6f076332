#pragma once

#include <string>

#include "comm/tunnel/module_progress.h"

namespace zt {

class Pump;

// What the progress window shows for one guidance code of the module: a picture of the
// picture cache (empty: a cleared picture area) and a text in the language of the run.
struct Guidance {
    std::string picture;
    std::string text;
};

// The module's guidance codes 0..19 have a picture and a text each; any other code clears the
// picture and shows "Opps!".
Guidance GuidanceFor(int code);

// Drives the fingerprint provider's progress window: the shared notifications, and the
// module's guidance (8192) while it takes a finger.
class TFPProgressNotifier final : public ModuleProgressNotifier {
  public:
    // The guidance texts and the window's comments; start-up registers them once.
    static void RegisterTexts();

    // The window must outlive the notifier.
    TFPProgressNotifier(ModuleWindow& window, Pump& pump);

  protected:
    void ShowOwn(int code, int value) override;
};

}  // namespace zt
