#pragma once

#include <string>

namespace zt {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// Everything below the user interface that needs to show something to the user or ask a
// question goes through this interface: the Qt implementation shows real windows owned by
// the main window, tests use a scripted fake. No caller ever depends on a window existing.
class UiServices {
public:
    virtual ~UiServices() = default;

    // A modal message box; texts are UTF-8 and shown as plain text ("\r\n" breaks a line).
    virtual MessageAnswer ShowMessage(const std::string& title, const std::string& text,
                                      MessageIcon icon, MessageButtons buttons) = 0;

    // Installs the PS/2 keyboard-port driver; the installer reports its own outcome.
    virtual void RunDriverInstaller() = 0;

    // The progress window of project operations: a bar of 0..100 and a Cancel button.
    // Showing it clears the Cancel flag and disables the main window; hiding it enables it.
    virtual void ShowProgressForm() = 0;
    virtual void HideProgressForm() = 0;
    virtual void SetProgressPercent(int percent) = 0;
    virtual bool ProgressCancelled() = 0;

    // The small search progress window with a picture, a comment, a bar and a Cancel
    // button, used while devices are searched or waited for.
    virtual void ShowSearchProgress() = 0;
    virtual void HideSearchProgress() = 0;
    virtual bool SearchProgressVisible() = 0;
    // Draws a picture of the picture cache by name; an empty name clears the picture area.
    virtual void SetSearchPicture(const std::string& pictureName) = 0;
    virtual void SetSearchComment(const std::string& comment) = 0;
    virtual void SetSearchProgress(int position, int maximum) = 0;
    virtual bool SearchCancelled() = 0;
};

}  // namespace zt
