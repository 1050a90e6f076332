#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "base/clock.h"
#include "base/ui_services.h"
#include "core/command_block.h"

namespace zt {

class TImageManager;
class TfrmProgressForm;
class TfrmFPProgress;
class TfrmSelectComm;
class TfrmSelectComm485;
class TfrmTouchProgress;

// The real windows behind UiServices. Message boxes are owned by the main window once it
// exists, or by the progress window that is up; the progress windows are created on first
// use and kept. While a device operation runs, or the progress window is up, the program
// takes no other command (CommandBlock).
class QtUiServices final : public UiServices {
public:
    explicit QtUiServices(TImageManager& images);
    ~QtUiServices() override;

    void SetOwnerWindow(QWidget* owner) {
        owner_ = owner;
        commands_.SetMainWindow(owner);
    }
    QWidget* OwnerWindow() const { return owner_.data(); }
    // The start-up picture stays on top of every window: it is closed before anything asks
    // the user, so that it never hides a question.
    void SetSplash(QWidget* splash) { splash_ = splash; }
    void CloseSplash();
    // What "install the driver" does; set by the start-up once the installer exists.
    void SetDriverInstaller(std::function<void()> installer) { installer_ = std::move(installer); }

    // While a device operation holds the device the program takes no other command, as while
    // the progress window is up, and the main window does not close.
    void BlockCommands() { commands_.Block(); }
    void UnblockCommands() { commands_.Unblock(); }
    bool CommandsBlocked() const { return commands_.Blocked(); }

    MessageAnswer ShowMessage(const std::string& title, const std::string& text, MessageIcon icon,
                              MessageButtons buttons) override;
    void RunDriverInstaller() override;

    void ShowProgressForm() override;
    void HideProgressForm() override;
    void SetProgressPercent(int percent) override;
    bool ProgressCancelled() override;

    void ShowSearchProgress() override;
    void HideSearchProgress() override;
    bool SearchProgressVisible() override;
    void SetSearchPicture(const std::string& pictureName) override;
    void SetSearchComment(const std::string& comment) override;
    void SetSearchProgress(int position, int maximum) override;
    bool SearchCancelled() override;
    void SetSearchCaption(const std::string& caption) override;

    void ShowTouchProgress() override;
    void HideTouchProgress() override;
    void SetTouchPicture(const std::string& pictureName) override;
    void SetTouchComment(const std::string& comment) override;
    void SetTouchProgress(int position, int maximum) override;
    bool TouchCancelled() override;

    bool SelectCommPort(SerialPortChoice& choice, bool allowAutodetection,
                        const std::vector<PortListEntry>& ports) override;
    bool SelectCommPort485(int& portIndex, const std::vector<PortListEntry>& ports) override;
    void ShowWaitCursor() override;
    void HideWaitCursor() override;
    std::string AskOpenFileName(const std::string& title, const FileDialogFilter& filter) override;
    std::string AskSaveFileName(const std::string& title, const FileDialogFilter& filter) override;

private:
    // The window a message box belongs to: the progress window that is up, else the main window.
    QWidget* MessageOwner() const;
    TfrmFPProgress& SearchWindow();
    // acceptMode: QFileDialog's accept mode.
    std::string AskFileName(const std::string& title, const FileDialogFilter& filter,
                            int acceptMode);
    TfrmTouchProgress& TouchWindow();

    TImageManager& images_;
    QPointer<QWidget> owner_;
    QPointer<QWidget> splash_;
    std::function<void()> installer_;
    std::unique_ptr<TfrmProgressForm> progress_;
    std::unique_ptr<TfrmFPProgress> search_;
    std::unique_ptr<TfrmTouchProgress> touch_;
    std::unique_ptr<TfrmSelectComm> selectComm_;
    std::unique_ptr<TfrmSelectComm485> selectComm485_;
    CommandBlock commands_;
    // Whether the progress window that is up blocks the commands (it ends its block once).
    bool progressBlocks_ = false;
};

// Processes the application's pending events (the GUI thread's message pump).
class QtPump final : public Pump {
public:
    void ProcessEvents() override;
};

}  // namespace zt
