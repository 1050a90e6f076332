#pragma once

#include <string>

#include "base/ui_services.h"
#include "comm/tunnel/module_tunnel.h"

namespace zt {

class Pump;

// The small shaped progress window a module provider shows: a picture of the picture cache,
// a comment, a bar and a Cancel button (the search window for the fingerprint module, its twin
// for the touch-memory reader).
class ModuleWindow {
  public:
    virtual ~ModuleWindow() = default;
    // Shows the window with the Cancel flag, comment and picture cleared.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // An empty name clears the picture area.
    virtual void SetPicture(const std::string& pictureName) = 0;
    virtual void SetComment(const std::string& comment) = 0;
    virtual void SetProgress(int position, int maximum) = 0;
    virtual bool Cancelled() = 0;
};

// The calls of the user interface that make up one module window.
struct UiWindowCalls {
    void (UiServices::*show)();
    void (UiServices::*hide)();
    void (UiServices::*setPicture)(const std::string&);
    void (UiServices::*setComment)(const std::string&);
    void (UiServices::*setProgress)(int, int);
    bool (UiServices::*cancelled)();
};
// The search progress window, which the fingerprint provider shows, and its twin, the
// touch-memory reader's window.
extern const UiWindowCalls kSearchWindowCalls;
extern const UiWindowCalls kTouchWindowCalls;

// A module window of the user interface.
class UiModuleWindow final : public ModuleWindow {
  public:
    UiModuleWindow(UiServices& ui, const UiWindowCalls& calls) : ui_(ui), calls_(calls) {}
    void Show() override { (ui_.*calls_.show)(); }
    void Hide() override { (ui_.*calls_.hide)(); }
    void SetPicture(const std::string& pictureName) override {
        (ui_.*calls_.setPicture)(pictureName);
    }
    void SetComment(const std::string& comment) override { (ui_.*calls_.setComment)(comment); }
    void SetProgress(int position, int maximum) override {
        (ui_.*calls_.setProgress)(position, maximum);
    }
    bool Cancelled() override { return (ui_.*calls_.cancelled)(); }

  private:
    UiServices& ui_;
    const UiWindowCalls& calls_;
};

// Drives a module's progress window from its provider's notifications. The codes shared by
// both providers: 4096 (percent of a transfer: the bar, the next of the three progress
// pictures, and "Data transfer" once the module is connected), 4100 show, 4101 close, and the
// provider's own codes for "finding the keyboard" (its text and the search picture) and
// "setting up" (the next progress picture and its text); a provider adds its own codes. Every
// notification lets pending events run and answers Cancel once the user pressed it.
class ModuleProgressNotifier {
  public:
    struct Codes {
        int finding;
        int settingUp;
    };
    // Ids of the string table, read when they are shown.
    struct TextIds {
        int finding = -1;
        int settingUp = -1;
        int dataTransfer = -1;
    };

    // The texts must stay where they are for as long as the notifier lives.
    ModuleProgressNotifier(ModuleWindow& window, Pump& pump, Codes codes, const TextIds& texts);
    virtual ~ModuleProgressNotifier() = default;
    ModuleProgressNotifier(const ModuleProgressNotifier&) = delete;
    ModuleProgressNotifier& operator=(const ModuleProgressNotifier&) = delete;

    WindowAnswer Notify(int code, int value);
    // Once the module is connected, moving data is called "Data transfer".
    void SetConnected(bool connected) { connected_ = connected; }

  protected:
    // A code of the provider's own; the others change nothing.
    virtual void ShowOwn(int code, int value) = 0;
    ModuleWindow& Window() { return window_; }

  private:
    void NextProgressPicture();

    ModuleWindow& window_;
    Pump& pump_;
    Codes codes_;
    const TextIds& texts_;
    bool connected_ = false;
    int progressPicture_ = 0;
};

}  // namespace zt
